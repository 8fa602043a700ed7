// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's start: the speed dialog, and the game it brings into being at "Vallider".

#include "desktop/form2.h"
#include "desktop/session.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace desktop {

struct Launch {
    /// Called once with the new game, before "Vallider" loads it (the program ties the end of the game to its own end).
    explicit Launch(std::function<void(Session&)> created = {}) : created_(std::move(created))
    {
        speed = new Form2([this]() -> GameView& {
            if (!session) {
                session = std::make_unique<Session>();
                if (created_)
                    created_(*session);
            }
            return session->view;
        });
    }
    ~Launch() { delete speed.data(); } // still there when the program ends before a close
    Launch(const Launch&) = delete;
    Launch& operator=(const Launch&) = delete;

    std::unique_ptr<Session> session; ///< none until "Vallider"
    /// The speed dialog, until it is closed: it frees itself then.
    QPointer<Form2> speed;

private:
    std::function<void(Session&)> created_;
};

} // namespace desktop
