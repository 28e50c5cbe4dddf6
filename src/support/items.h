#pragma once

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
inline std::vector<QZItemID> ItemsOfType(const ItemInfo* info, ItemType type) {
    std::vector<QZItemID> items;
    if (!info) return items;
    for (QZItemID item = info->first(type, 0); item != 0; item = info->next(item)) items.push_back(item);
    return items;
}

}  // namespace satchel
