// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The kinds of declaration of boundary.h: the module reads a field by its name here, and the page by
// the constants that boundary_js.cpp writes from the same declaration, so that both read the same slots;
// and the functions each side calls of the other, which the build and the tests take from here.

#include <array>
#include <cstddef>
#include <string_view>

namespace web::boundary {

/// A field of a record: its name, and how many slots it takes (a text's units take several).
struct Field {
    std::string_view name;
    int slots = 1;
};

/// Numbers that cross as one record, each field at its slot. The page names a
/// field by the record's name and its own: "key" and "place" are keyPlace.
template <std::size_t N>
struct Record {
    std::string_view name;
    std::string_view what; ///< what the record is, said above its constants in the page
    int first;             ///< the first field's slot: after what all kinds of call share
    std::array<Field, N> fields;

    /// The slot of a field. A name the record does not declare stops the build here.
    consteval int operator[](std::string_view field) const
    {
        int slot = first;
        for (const Field& f : fields) {
            if (f.name == field)
                return slot;
            slot += f.slots;
        }
        throw "the record declares no such field";
    }

    consteval int slotsOf(std::string_view field) const
    {
        for (const Field& f : fields)
            if (f.name == field)
                return f.slots;
        throw "the record declares no such field";
    }

    /// The slots the whole record takes, those before `first` included.
    constexpr int slots() const
    {
        int n = first;
        for (const Field& f : fields)
            n += f.slots;
        return n;
    }
};

struct Value {
    std::string_view name;
    int value;
};

/// The values one field may hold; the page names each by the set's name and its own: placeArrow.
template <std::size_t N>
struct Values {
    std::string_view name;
    std::string_view what;
    std::array<Value, N> values;

    /// The value of a name. A name the set does not declare stops the build here.
    consteval int operator[](std::string_view value) const
    {
        for (const Value& v : values)
            if (v.name == value)
                return v.value;
        throw "the set declares no such value";
    }

    constexpr bool holds(int number) const
    {
        for (const Value& v : values)
            if (v.value == number)
                return true;
        return false;
    }
};

/// A function one side offers the other, by name: a method of the page's object that the module calls
/// (Module.page), or a function of the module that the page calls (an export, bramlo_*).
struct Function {
    std::string_view name;
    std::string_view what;
};

/// Every function one side offers the other, and no other.
template <std::size_t N>
struct Functions {
    std::string_view name;
    std::string_view what;
    std::array<Function, N> functions;

    constexpr bool declares(std::string_view function) const
    {
        for (const Function& f : functions)
            if (f.name == function)
                return true;
        return false;
    }
};

/// One number the page needs as it is, by name.
struct Constant {
    std::string_view name;
    std::string_view what;
    double value;
};

} // namespace web::boundary
