// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the page's side of boundary.h and test_boundary.h as ES modules of constants (the record "key"
// and its field "place" are keyPlace), for web/CMakeLists.txt to put into the site:
//   boundary_js page|test   boundary.js for the page's scripts, or test_boundary.js for the test hooks
//   boundary_js names       every name and its number as JSON, for the test that the site's files agree
//   boundary_js functions   the functions each side calls of the other as JSON lists, for the same test
//   boundary_js exports page|test   the module's exports, one a line, for the linker (web/CMakeLists.txt)

#include "web/module/boundary.h"
#include "web/module/test_boundary.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <tuple>

namespace {

using namespace web::boundary;

std::string joined(std::string_view prefix, std::string_view name)
{
    std::string out(prefix);
    out += static_cast<char>(name[0] >= 'a' && name[0] <= 'z' ? name[0] - 'a' + 'A' : name[0]);
    out += name.substr(1);
    return out;
}

std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

/// The page's constants, as JavaScript or as JSON lines.
class Writer {
public:
    explicit Writer(bool json) : json_(json) {}

    void heading(std::string_view what)
    {
        if (!json_)
            out_ += "\n// " + std::string(what) + "\n";
    }
    void constant(const std::string& name, double value)
    {
        if (json_)
            out_ += (out_.empty() ? "  " : ",\n  ") + ("\"" + name + "\": " + number(value));
        else
            out_ += "export const " + name + " = " + number(value) + ";\n";
    }
    void list(const std::string& name, const std::string& items)
    {
        if (json_)
            out_ += (out_.empty() ? "  " : ",\n  ") + ("\"" + name + "\": [" + items + "]");
        else
            out_ += "export const " + name + " = Object.freeze([" + items + "]);\n";
    }

    void write(const Constant& c)
    {
        heading(c.what);
        constant(std::string(c.name), c.value);
    }
    template <std::size_t N>
    void write(const Record<N>& r)
    {
        heading(r.what);
        int slot = r.first;
        for (const Field& f : r.fields) {
            constant(joined(r.name, f.name), slot);
            if (f.slots > 1)
                constant(joined(r.name, f.name) + "Slots", f.slots);
            slot += f.slots;
        }
    }
    template <std::size_t N>
    void write(const Values<N>& v)
    {
        heading(v.what);
        for (const Value& value : v.values)
            constant(joined(v.name, value.name), value.value);
    }
    /// A record read whole as an object: its fields' names in the order of their slots.
    template <std::size_t N>
    void writeNames(const Record<N>& r)
    {
        heading(r.what);
        const std::string quote = json_ ? "\"" : "'";
        std::string items;
        for (const Field& f : r.fields)
            items += (items.empty() ? "" : ", ") + quote + std::string(f.name) + quote;
        list(joined(r.name, "fields"), items);
    }

    std::string text() const { return json_ ? "{\n" + out_ + "\n}\n" : out_; }

private:
    bool json_;
    std::string out_;
};

template <std::size_t N>
std::string quoted(const Functions<N>& set)
{
    std::string items;
    for (const Function& f : set.functions)
        items += (items.empty() ? "\"" : ", \"") + std::string(f.name) + "\"";
    return "[" + items + "]";
}

/// The functions each side offers the other, by the names of their sets.
std::string functions()
{
    return "{\n  \"" + std::string(pageMethods.name) + "\": " + quoted(pageMethods) + ",\n  \"" +
           std::string(exports.name) + "\": " + quoted(exports) + ",\n  \"" + std::string(testExports.name) +
           "\": " + quoted(testExports) + "\n}\n";
}

/// What the linker exports of a build's module, as Emscripten names C functions: what the page's
/// scripts call (and the test hooks', in the test build), and the allocator the module's texts use.
std::string exported(bool test)
{
    std::string lines = "_malloc\n_free\n";
    for (const Function& f : exports.functions)
        lines += "_" + std::string(f.name) + "\n";
    if (test)
        for (const Function& f : testExports.functions)
            lines += "_" + std::string(f.name) + "\n";
    return lines;
}

constexpr std::string_view banner = "// Written by the build from web/module/%s: what the page and the module\n"
                                    "// say to each other. Change that file, not this one.\n";

} // namespace

int main(int argc, char* argv[])
{
    const std::string_view part = argc > 1 ? argv[1] : "";
    const std::string_view which = argc > 2 ? argv[2] : "";
    if (part == "functions") {
        std::fputs(functions().c_str(), stdout);
        return 0;
    }
    if (part == "exports" && (which == "page" || which == "test")) {
        std::fputs(exported(which == "test").c_str(), stdout);
        return 0;
    }
    const bool json = part == "names";
    if (part != "page" && part != "test" && !json) {
        std::fputs("usage: boundary_js page|test|names|functions, boundary_js exports page|test\n", stderr);
        return 2;
    }
    Writer writer(json);
    if (part != "test")
        std::apply([&](const auto&... declared) { (writer.write(declared), ...); }, web::boundary::page);
    if (part != "page")
        std::apply([&](const auto&... declared) { (writer.writeNames(declared), ...); }, web::boundary::test);
    if (!json)
        std::printf(banner.data(), part == "page" ? "boundary.h" : "test_boundary.h");
    std::fputs(writer.text().c_str(), stdout);
    return 0;
}
