// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/scene.h"

#include <algorithm>

namespace game {
namespace {

const std::string* captionOf(const Label& label) { return &label.Caption; }
const std::string* captionOf(const Shape&) { return nullptr; }
const std::string* captionOf(const Line&) { return nullptr; }

bool standsAt(const Rect& object, const Placement& placement)
{
    const Rect* box = std::get_if<Rect>(&placement);
    return box && samePlace(*box, object);
}
bool standsAt(const Line& line, const Placement& placement)
{
    const LineEnds* ends = std::get_if<LineEnds>(&placement);
    return ends && *ends == line;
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

// Adds the object's change since it was shown, if any; the object is then taken as shown.
template <class Object>
void Scene::update(Shown& shown, const Object& object, int index, std::vector<ObjectChange>& changes)
{
    const bool moved = !standsAt(object, shown.placement);
    const std::string* caption = captionOf(object);
    const bool retold = caption && shown.caption != *caption;
    std::optional<ObjectChange::Kind> kind;
    if (shown.visible != object.Visible)
        kind = object.Visible ? ObjectChange::Kind::Appeared : ObjectChange::Kind::Hidden;
    else if (object.Visible && moved)
        kind = ObjectChange::Kind::Moved;
    else if (object.Visible && retold)
        kind = ObjectChange::Kind::Changed;
    if (kind)
        changes.push_back({*kind, index, DrawnObject(&object), shown.placement});
    // A hidden object may move unseen: it is told where it stands when it appears.
    if (moved)
        shown.placement = placementOf(object);
    shown.visible = object.Visible;
    if (retold)
        shown.caption = *caption;
}

std::vector<ObjectChange> Scene::objectChanges(const Form1& form)
{
    std::vector<ObjectChange> changes;
    const bool first = shown_.empty();
    int index = 0;
    form.forEachObjectBottomUp([&](const auto& object) {
        if (first)
            shown_.push_back({placementOf(object), false, {}});
        update(shown_[static_cast<std::size_t>(index)], object, index, changes);
        ++index;
    });
    return changes;
}

} // namespace game
