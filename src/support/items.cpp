#include "support/items.h"

#include "support/text.h"

namespace satchel {

std::vector<QZItemID> ItemsOfType(const ItemInfo* info, ItemType type) { return ItemsOfTypes(info, {type}); }

std::vector<QZItemID> ItemsOfTypes(const ItemInfo* info, std::initializer_list<ItemType> types) {
    std::vector<QZItemID> items;
    if (!info) return items;
    for (const ItemType type : types) {
        for (QZItemID item = info->first(type, 0); item != 0; item = info->next(item)) items.push_back(item);
    }
    return items;
}

std::string ItemName(const ItemInfo& info, QZItemID item) { return std::string{OrEmpty(info.name(item))}; }

QZItemID FindItemByName(const ItemInfo& info, std::string_view name) {
    for (const ItemType type : {ItemType::Object, ItemType::Light, ItemType::Camera, ItemType::Bone}) {
        for (QZItemID item = info.first(type, 0); item != 0; item = info.next(item)) {
            if (OrEmpty(info.name(item)) == name) return item;
        }
    }
    return 0;
}

}  // namespace satchel
