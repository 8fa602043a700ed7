#include "game/scene.h"

#include <algorithm>

namespace game {
namespace {

const std::string* captionOf(const Label& label) { return &label.Caption; }
const std::string* captionOf(const Shape&) { return nullptr; }
const std::string* captionOf(const Line&) { return nullptr; }

bool samePlacement(const Placement& a, const Placement& b)
{
    if (a.index() != b.index())
        return false;
    if (const Rect* box = std::get_if<Rect>(&a))
        return samePlace(*box, std::get<Rect>(b));
    return std::get<LineEnds>(a) == std::get<LineEnds>(b);
}

} // namespace

void Scene::forget()
{
    caption_.reset();
    frame_.reset();
    period_.reset();
    shown_.clear();
}

WindowChanges Scene::changes(const Form1& form)
{
    WindowChanges changed;
    if (caption_ != form.Caption)
        changed.caption = caption_ = form.Caption;
    if (const Rect& frame = form; !frame_ || !samePlace(*frame_, frame))
        changed.frame = frame_ = frame;
    // 0 or less stops the clock: a clock at period 0 would spin, a negative one never ticks.
    if (const int period = std::max(0, form.Timer1.Interval); period_ != period)
        changed.period = period_ = period;
    changed.objects = objectChanges(form);
    return changed;
}

// What changed of one object since it was shown, now taken as shown.
template <class Object>
std::optional<ObjectChange::Kind> Scene::update(Shown& shown, const Object& object)
{
    const Placement now = placementOf(object);
    const std::string* caption = captionOf(object);
    std::optional<ObjectChange::Kind> kind;
    if (shown.visible != object.Visible)
        kind = object.Visible ? ObjectChange::Kind::Appeared : ObjectChange::Kind::Hidden;
    else if (object.Visible && !samePlacement(shown.placement, now))
        kind = ObjectChange::Kind::Moved;
    else if (object.Visible && caption && shown.caption != *caption)
        kind = ObjectChange::Kind::Changed;
    // A hidden object may move unseen: it is told where it stands when it appears.
    shown.placement = now;
    shown.visible = object.Visible;
    if (caption)
        shown.caption = *caption;
    return kind;
}

std::vector<ObjectChange> Scene::objectChanges(const Form1& form)
{
    std::vector<ObjectChange> changes;
    const bool first = shown_.empty();
    int index = 0;
    form.forEachObjectBottomUp([&](const auto& object) {
        if (first)
            shown_.push_back({placementOf(object), false, {}});
        Shown& shown = shown_[static_cast<std::size_t>(index)];
        const Placement before = shown.placement;
        if (const std::optional<ObjectChange::Kind> kind = update(shown, object))
            changes.push_back({*kind, index, DrawnObject(&object), before});
        ++index;
    });
    return changes;
}

} // namespace game
