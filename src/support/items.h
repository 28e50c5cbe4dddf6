#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "host/items.h"
#include "support/vector.h"

namespace satchel {

inline Vec3d ItemVector(const ItemInfo& info, QZItemID item, ItemParam param, double time) {
    double value[3]{};
    info.param(item, param, time, value);
    return Vec3d::From(value);
}

/// The scene's items of one type, in the host's order. None without the service.
std::vector<QZItemID> ItemsOfType(const ItemInfo* info, ItemType type);
/// Those of one type after the other.
std::vector<QZItemID> ItemsOfTypes(const ItemInfo* info, std::initializer_list<ItemType> types);

/// Empty for an item that does not exist.
std::string ItemName(const ItemInfo& info, QZItemID item);

/// Searches objects, lights, cameras and bones, in that order. 0 when no item has the name.
QZItemID FindItemByName(const ItemInfo& info, std::string_view name);

}  // namespace satchel
