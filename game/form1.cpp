// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/form1.h"

namespace game {
namespace {

// Builds the game's form in twips and brings it to the state a game starts from. The constructor
// gives shapes, bars, trail segments and labels a first box, colour and caption. Form_Load then
// moves most of them to the starting geometry shared through game/field.h, lays out level 1 and
// places the bonus. Colours, fonts and label heights set at construction survive that step, so
// they are changed here, while a changed starting position belongs in the shared constants.
struct SegmentLook {
    int left, top;
    Rgb fill;
};

// Where the forty segments stand when the window is created (never seen in
// play: start-up parks them under the head) and their colours for good.
constexpr std::array<SegmentLook, segmentCount> segments{{
    {840, 2040, {255, 192, 192}},  {600, 2040, {255, 224, 192}},  {360, 2040, {255, 255, 192}},
    {360, 1800, {192, 255, 192}},  {360, 1560, {192, 255, 255}},  {360, 1320, {192, 192, 255}},
    {360, 1080, {255, 192, 255}},  {360, 840, {255, 128, 128}},   {360, 600, {255, 192, 128}},
    {360, 360, {255, 255, 128}},   {600, 360, {128, 255, 128}},   {840, 360, {128, 255, 255}},
    {1080, 360, {128, 128, 255}},  {1320, 360, {255, 128, 255}},  {1560, 360, {255, 0, 0}},
    {1800, 360, {255, 128, 0}},    {2040, 360, {255, 255, 0}},    {2280, 360, {0, 255, 0}},
    {2520, 360, {0, 255, 255}},    {2760, 360, {0, 0, 255}},      {3000, 360, {255, 192, 192}},
    {3240, 360, {255, 224, 192}},  {3480, 360, {255, 255, 192}},  {3720, 360, {192, 255, 192}},
    {3960, 360, {192, 255, 255}},  {4200, 360, {255, 192, 255}},  {4200, 600, {255, 128, 128}},
    {4200, 840, {255, 192, 128}},  {4200, 1080, {255, 255, 128}}, {4200, 1320, {128, 255, 128}},
    {4200, 1560, {128, 255, 255}}, {4200, 1800, {128, 128, 255}}, {4200, 2040, {255, 128, 255}},
    {3960, 2040, {255, 0, 0}},     {3720, 2040, {255, 128, 0}},   {3480, 2040, {255, 128, 0}},
    {3240, 2040, {255, 255, 0}},   {3000, 2040, {0, 255, 0}},     {2760, 2040, {0, 255, 255}},
    {2520, 2040, {0, 0, 255}},
}};

// The bars as the window is created; level 1's layout replaces them at load.
constexpr std::array<Rect, barCount> obstacles{{
    {2040, 1920, 135, 1815},
    {4680, 1920, 135, 1815},
    {2160, 3600, 2535, 135},
    {2160, 1920, 1695, 135},
    {3360, 3720, 135, 1455},
    {3120, 360, 135, 1575},
    {480, 2640, 1575, 135},
    {4800, 2640, 1575, 135},
    {1080, 840, 1215, 135},
    {4920, 4440, 1455, 135},
    {960, 4440, 1695, 135},
    {4920, 840, 1455, 135},
    {1560, 480, 135, 975},
    {5520, 3840, 135, 1215},
    {5520, 1200, 135, 1215},
    {1320, 3840, 135, 1215},
}};

constexpr Rgb black{0, 0, 0};
constexpr Rgb scoreBack{128, 128, 128};
constexpr Rgb scoreText{128, 255, 255};

// Takes left, top, width, height, whereas PLACE takes Height, Left, Top, Width; mixing the two
// orders compiles silently. The form, shapes and labels all pass as a Rect.
void setBox(Rect& o, int left, int top, int width, int height)
{
    o.Left = left;
    o.Top = top;
    o.Width = width;
    o.Height = height;
}

Label scoreLabel(int left, int top, int width, std::string caption, Font font = {})
{
    Label label;
    setBox(label, left, top, width, 255);
    label.Caption = std::move(caption);
    label.back = scoreBack;
    label.fore = scoreText;
    label.font = std::move(font);
    return label;
}

} // namespace

Form1::Form1(Toolkit& toolkit) : toolkit_(toolkit)
{
    setBox(*this, 1170, 1860, 7980, 7125);

    setBox(carre, 240, 240, 6375, 5655);
    carre.outline = black;

    setBox(tovrin, 1080, 1995, 195, 195);
    tovrin.kind = Shape::Kind::Circle;
    tovrin.fill = Rgb{128, 255, 128};
    tovrin.outline = Rgb{64, 0, 64};

    setBox(bonus, 1440, 6480, 180, 195);
    bonus.Caption = "#";
    bonus.align = Label::Align::Center;

    Line1 = {{5760, 5040, 5760, 5520}, false, Rgb{192, 192, 192}};

    // Q and obs count from 1, the tables from 0, hence i - 1. The 135-twip size lasts only until
    // placeStartGeometry makes each segment 100 wide; the fill stays.
    for (int i = 1; i <= segmentCount; ++i) {
        const SegmentLook& look = segments[static_cast<std::size_t>(i - 1)];
        setBox(Q(i), look.left, look.top, 135, 135);
        Q(i).fill = look.fill;
    }
    for (int i = 1; i <= barCount; ++i) {
        const Rect& box = obstacles[static_cast<std::size_t>(i - 1)];
        setBox(obs(i), box.Left, box.Top, box.Width, box.Height);
        obs(i).fill = black;
    }

    Label1 = scoreLabel(6600, 240, 1335, "Score Niveau", {defaultWindowFont().families, 9.75});
    lblscore =
        scoreLabel(6720, 720, 975, "0", {{"SAS Monospace Bold", "SAS Monospace", "DejaVu Sans Mono"}, 9.75, true});
    Label2 = scoreLabel(6600, 1800, 1455, "Score Total");
    Lblscoretot = scoreLabel(6840, 2280, 975, "0");
}

// Joins the captions as they stand at the call; right after construction the part behind the
// form's own caption reads ", Score Niveau 0, Score Total 0".
std::string Form1::spokenName() const
{
    return Caption + ", " + Label1.Caption + " " + lblscore.Caption + ", " + Label2.Caption + " " + Lblscoretot.Caption;
}

void Form1::Form_Load()
{
    INITIALISATION(VIT, carre, tovrin, DIRECTION, SCORE);
    NIVEAU = 1;
    NIVEAU1();
    // Reseeds before PLACEBONUS, so that a draw made for the first bonus already comes from the
    // new seed.
    toolkit_.Randomize();
    PLACEBONUS();
}

// Speed, field, head, heading and score are written through the arguments, but the window, bonus,
// gate, trail and labels through the members. The score's label is not rewritten here.
void Form1::INITIALISATION(std::int16_t& stepLength, Shape& field, Shape& head, std::int16_t& heading,
                           std::int16_t& score)
{
    // One step equals the pitch of the bonus cells: column 8 stands at 200 + 100 * 8 = 1000, the
    // head's starting Left.
    stepLength = 100;
    PLACE(field, fieldStart);
    PLACE(*this, windowStart);
    PLACE(head, headStart);
    // Parks the bonus at Top 6480, below the field's bottom edge at 100 + 6100 = 6200, until
    // PLACEBONUS runs.
    PLACE(bonus, 180, 1, 6480, 180);
    placeStartGeometry();
    heading = headingRight;
    score = 0;
}

// The places every level starts from: gate ends, the trail parked and hidden
// under the head, the score labels at the right of the field. (The field, the
// window and the head are placed by the callers, through their own arguments.)
void Form1::placeStartGeometry()
{
    Line1.X1 = gateX1;
    Line1.Y1 = gateY1;
    Line1.X2 = gateX2;
    Line1.Y2 = gateY2;
    // Head and segments share a centre: 1000 + 200 / 2 and 1050 + 100 / 2 both give 1100 across,
    // and likewise 3100 down.
    for (int i = 1; i <= segmentCount; ++i)
        PLACE(Q(i), segmentStart);
    for (int i = 1; i <= segmentCount; ++i)
        Q(i).Visible = false;
    // Only Left changes, to 100 twips past the field's right edge at 7200; the Tops from the
    // constructor keep the labels apart.
    for (Label* label : {&Label1, &lblscore, &Label2, &Lblscoretot})
        label->Left = scoreLabelsLeft;
}

} // namespace game
