// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the parts of index.html that come from game/speed_dialog.h (web/index_html.cmake puts them in),
// so that the dialog is drawn with the page's first paint, before the module loads:
//   speed_dialog_html style    the windows' font, families and colours, as CSS
//   speed_dialog_html places   the dialog's and its objects' places and colours, as CSS rules by id
//   speed_dialog_html dialog   the dialog Form2, and under it the help for steering by touch
// The page's policy allows no style attribute: every place is a rule of the stylesheet.

#include "game/speed_dialog.h"
#include "web/module/boundary.h"
#include "web/module/css.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

/// How to steer on a touch screen, shown under the dialog on touch devices only
/// (the page's stylesheet): the game's own help names the keys.
constexpr std::string_view touchHelp =
    "Sur écran tactile : glissez le doigt sur le jeu vers le haut, la droite, le bas ou la gauche, "
    "ou touchez les flèches à côté du jeu.";

std::string escaped(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

/// The text box's help for a screen reader: the labels that describe it, by id.
std::string describedBy()
{
    std::string ids;
    for (const std::string_view name : game::speedTextDescribedBy)
        ids += (ids.empty() ? "" : " ") + std::string(name);
    return " aria-describedby=\"" + ids + "\"";
}

/// The windows' colours and font families as the stylesheet's properties (what the
/// page's own texts and its pad are written in too), and the windows' font.
std::string style()
{
    const game::Font window = game::defaultWindowFont();
    return ":root {\n  --window-colour: " + web::cssColour(web::boundary::windowColour) +
           ";\n  --window-text-colour: " + web::cssColour(web::boundary::windowTextColour) +
           ";\n  --window-families: " + web::cssFamilies(window) + ";\n}\n" +
           ".window, .window input, .window button { font: " + web::cssFont({}) + "; }\n";
}

std::string px(int twips) { return std::to_string(game::toDevicePixels(twips)) + "px"; }

std::string placed(const game::Rect& r)
{
    return "left: " + px(r.Left) + "; top: " + px(r.Top) + "; width: " + px(r.Width) + "; height: " + px(r.Height);
}

/// The rule that places an object (or the dialog) of this id, in its colour if it has one.
std::string rule(std::string_view id, const game::Rect& place, const game::DialogObject* o = nullptr)
{
    std::string style = placed(place);
    if (o && o->back)
        style += "; background: rgb(" + std::to_string(o->back->r) + ", " + std::to_string(o->back->g) + ", " +
                 std::to_string(o->back->b) + ")";
    return "#" + std::string(id) + " { " + style + "; }\n";
}

std::string places()
{
    const game::SpeedDialog& d = game::speedDialog;
    std::string css = rule("Form2", d.frame);
    for (const game::DialogObject& o : d.objects)
        css += rule(o.name, o.place, &o);
    return css;
}

std::string element(const game::DialogObject& o)
{
    const std::string id = std::string(o.name);
    const std::string named =
        o.accessibleName.empty() ? std::string() : " aria-label=\"" + escaped(o.accessibleName) + "\"";
    switch (o.kind) {
    case game::DialogObject::Kind::Label:
        return "<div class=\"label\" id=\"" + id + "\"" + named + ">" + escaped(o.text) + "</div>";
    case game::DialogObject::Kind::TextBox:
        // A phone brings up its digits for it; what is typed stays text, read by the game's rules.
        return "<input id=\"" + id + "\" value=\"" + escaped(o.text) +
               "\" inputmode=\"numeric\" autofocus autocomplete=\"off\" spellcheck=\"false\"" + named + describedBy() +
               ">";
    case game::DialogObject::Kind::Button:
        return "<button type=\"button\" id=\"" + id + "\"" + named + ">" + escaped(o.text) + "</button>";
    }
    return {};
}

std::string dialog()
{
    const game::SpeedDialog& d = game::speedDialog;
    std::string html =
        "<section id=\"Form2\" class=\"window\" role=\"dialog\" aria-label=\"" + escaped(d.accessibleName) + "\">\n";
    html += "  <div class=\"title\"><span>" + escaped(d.caption) +
            "</span><button type=\"button\" id=\"Form2Close\" aria-label=\"Fermer\" tabindex=\"-1\">✕</button></div>\n";
    html += "  <div class=\"client\">\n";
    for (const game::DialogObject& o : d.objects)
        html += "    " + element(o) + "\n";
    html += "  </div>\n";
    html += "  <p id=\"touchHelp\" class=\"touch-help\">" + escaped(touchHelp) + "</p>\n";
    html += "</section>\n";
    return html;
}

} // namespace

int main(int argc, char* argv[])
{
    const std::string_view part = argc > 1 ? argv[1] : "";
    if (part == "style")
        std::fputs(style().c_str(), stdout);
    else if (part == "places")
        std::fputs(places().c_str(), stdout);
    else if (part == "dialog")
        std::fputs(dialog().c_str(), stdout);
    else {
        std::fputs("usage: speed_dialog_html style|places|dialog\n", stderr);
        return 2;
    }
    return 0;
}
