#pragma once

#include <algorithm>
#include <array>
#include <type_traits>
#include <variant>

#include "support/blocks.h"
#include "support/parameter.h"

namespace satchel {

/// One stored field of `Owner`. A table of them drives create, copy, save and load. The functions below take any row
/// type that has these members, so a component can add columns of its own.
template <class Owner>
struct Setting {
    BlockIdEntry block;
    std::variant<std::int32_t Owner::*, std::uint32_t Owner::*, double Owner::*, Parameter Owner::*> field;
    ParameterDefinition parameter{};  ///< For a field that is a `Parameter`.
};

/// The blocks of the rows and then `others`, with the terminator that `BlockReader::Find` needs.
template <class Row, std::size_t Count, class... Entries>
constexpr auto BlockTableOf(const Row (&rows)[Count], const Entries&... others) {
    std::array<BlockIdEntry, Count + sizeof...(Entries) + 1> table{};
    [[maybe_unused]] auto end = std::ranges::transform(rows, table.begin(), &Row::block).out;
    ((*end++ = others), ...);
    return table;
}

namespace detail {
template <class Field, class Owner>
inline constexpr bool kIsParameter = std::is_same_v<Field, Parameter Owner::*>;
}

template <class Owner, class Rows>
void CreateParameters(Owner& owner, const Rows& rows, const ParameterHome& home) {
    for (const auto& row : rows) {
        if (const auto* field = std::get_if<Parameter Owner::*>(&row.field)) owner.** field = {home, row.parameter};
    }
}

template <class Owner, class Rows>
void CopySettings(Owner& to, const Owner& from, const Rows& rows) {
    const auto copy = [&]<class Field>(Field field) {
        if constexpr (detail::kIsParameter<Field, Owner>) {
            (to.*field).CopyFrom(from.*field);
        } else {
            to.*field = from.*field;
        }
    };
    for (const auto& row : rows) std::visit(copy, row.field);
}

template <class Owner, class Rows>
void SaveSettings(BlockWriter& out, const Owner& owner, const Rows& rows) {
    for (const auto& row : rows) {
        const auto save = [&]<class Field>(Field field) {
            if constexpr (detail::kIsParameter<Field, Owner>) {
                out.Parameter(row.block, owner.*field);
            } else {
                out.Leaf(row.block, owner.*field);
            }
        };
        std::visit(save, row.field);
    }
}

/// Reads `block` into its field, if it is the block of one of the rows.
template <class Owner, class Rows>
void LoadSetting(BlockReader& in, const OpenBlock& block, Owner& owner, const Rows& rows) {
    const auto load = [&]<class Field>(Field field) {
        if constexpr (detail::kIsParameter<Field, Owner>) {
            (owner.*field).Load(in.Channel());
        } else {
            in.Read(owner.*field);
        }
    };
    for (const auto& row : rows) {
        if (block.Is(row.block)) std::visit(load, row.field);
    }
}

}  // namespace satchel
