#include "game/host.h"

#include "game/period.h"

#include <algorithm>

namespace game {
namespace {

const std::string* captionOf(const Label& label) { return &label.Caption; }
const std::string* captionOf(const Shape&) { return nullptr; }
const std::string* captionOf(const Line&) { return nullptr; }

/// Clears a flag however the scope is left.
class Raised {
public:
    explicit Raised(bool& flag) : flag_(flag) { flag_ = true; }
    ~Raised() { flag_ = false; }
    Raised(const Raised&) = delete;
    Raised& operator=(const Raised&) = delete;

private:
    bool& flag_;
};

/// The screen of a host that has none yet: shows nothing.
class NoScreen final : public Screen {
public:
    void open() override {}
    void caption(const std::string&) override {}
    void spokenName(const std::string&) override {}
    void frame(const Rect&) override {}
    void period(int) override {}
    void objects(const std::vector<ObjectChange>&) override {}
    void announce(const std::string&) override {}
    void description(const std::string&) override {}
    void gameEnded() override {}
};

NoScreen noScreen;

} // namespace

Host::Host(Toolkit& toolkit) : Host(toolkit, noScreen) {}

Host::Host(Toolkit& toolkit, Screen& screen) : form_(toolkit), screen_(&screen) {}

void Host::setScreen(Screen& screen)
{
    screen_ = &screen;
    caption_.reset();
    spokenName_.reset();
    frame_.reset();
    period_.reset();
    description_.reset();
    shown_.clear();
}

void Host::vallider(std::string_view speedText)
{
    if (opened_ || ended_ || closed_)
        return;   // the game window exists already: "Vallider" went with its dialog
    opened_ = true;
    const int period = readPeriod(speedText);
    // Reaching the clock brings the game window into being and runs its Load event,
    // whose first step shows the window as it was created.
    showChanges();
    screen_->open();
    run([this] { form_.Form_Load(); });
    form_.Timer1.Interval = period;
    showChanges();
    // The window's name says the level and the scores as it opens; from now on
    // each change of them is said once.
    announcing_ = true;
}

void Host::tick()
{
    run([this] {
        ++ticks_;
        form_.Timer1_Timer();
    });
}

bool Host::key(const Key& key)
{
    const std::u16string units = gameCharacters(key);
    type(units);
    return !units.empty();
}

void Host::type(std::u16string_view units)
{
    for (const char16_t unit : units) {
        std::int16_t KeyAscii = static_cast<std::int16_t>(unit);
        run([this, &KeyAscii] { form_.Form_KeyPress(KeyAscii); });
    }
}

void Host::close()
{
    closed_ = true;
}

// Every call into the game goes through here. A box opened by the game may run
// an event loop inside the handler: a tick or a key that comes meanwhile is
// dropped, not queued, so no tick runs while a box is open and none is replayed.
template <class Handler>
void Host::run(Handler&& handler)
{
    if (busy_ || ended_ || closed_)
        return;
    try {
        const Raised running(busy_);
        handler();
    } catch (const GameEnded&) {
        ended_ = true;
    }
    if (ended_)
        screen_->gameEnded();
    else
        showChanges();
}

void Host::showChanges()
{
    if (ended_ || closed_)
        return;   // the window is gone
    if (caption_ != form_.Caption) {
        caption_ = form_.Caption;
        screen_->caption(*caption_);
    }
    if (const std::string name = form_.spokenName(); spokenName_ != name) {
        spokenName_ = name;
        screen_->spokenName(name);
    }
    if (const Rect& frame = form_; !frame_ || !samePlace(*frame_, frame)) {
        frame_ = frame;
        screen_->frame(frame);
    }
    // 0 or less stops the clock: a clock at period 0 would spin, a negative one never ticks.
    if (const int period = std::max(0, form_.Timer1.Interval); period_ != period) {
        period_ = period;
        screen_->period(period);
    }

    std::vector<ObjectChange> changes;
    const bool first = shown_.empty();
    int index = 0;
    form_.forEachObjectBottomUp([&](const auto& object) {
        if (first)
            shown_.emplace_back();
        Shown& shown = shown_[static_cast<std::size_t>(index)];
        const std::string* caption = captionOf(object);
        const std::array<int, 4> before = shown.geometry;
        const bool moved = shown.geometry != geometryOf(object);
        const bool retold = caption && shown.caption != *caption;
        std::optional<ObjectChange::Kind> kind;
        if (shown.visible != object.Visible)
            kind = object.Visible ? ObjectChange::Kind::Appeared : ObjectChange::Kind::Went;
        else if (object.Visible && moved)
            kind = ObjectChange::Kind::Moved;
        else if (object.Visible && retold)
            kind = ObjectChange::Kind::Changed;
        // A hidden object may move unseen: it is told where it stands when it appears.
        shown.geometry = geometryOf(object);
        shown.visible = object.Visible;
        if (caption)
            shown.caption = *caption;
        if (kind)
            changes.push_back({*kind, index, DrawnObject(&object), before});
        ++index;
    });
    if (!changes.empty())
        screen_->objects(changes);

    if (std::string where = whereTheBonusLies(form_); description_ != where) {
        description_ = where;
        screen_->description(*description_);
    }
    const Progress now = progressOf(form_);
    if (announcing_) {
        if (const std::optional<std::string> said = announcement(heard_, now))
            screen_->announce(*said);
    }
    heard_ = now;
}

} // namespace game
