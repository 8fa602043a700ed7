// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An edition is a Screen and a Toolkit: it draws what the host tells it and forwards ticks, keys and closes.

#include "game/form1.h"
#include "game/keys.h"
#include "game/narrator.h"
#include "game/scene.h"
#include "game/screen.h"
#include "game/toolkit.h"

#include <string>
#include <string_view>

namespace game {

/// Owns Form1 and runs its handlers one at a time, none after the end; after each,
/// tells the screen what the scene and the narrator say changed.
class Host {
public:
    /// The game window at its initial values; nothing is shown until vallider().
    explicit Host(Toolkit& toolkit);
    Host(Toolkit& toolkit, Screen& screen);
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    /// The screen told from now on, everything at the next showChanges().
    void setScreen(Screen& screen);

    Form1& form() { return form_; }
    const Form1& form() const { return form_; }

    /// The period read from the speed text, then the game window shown and loaded, then its clock started.
    void vallider(std::string_view speedText);
    void tick();
    /// The characters that the key table gives for the key, one KeyPress each; none for a
    /// shortcut, which the screen then leaves to the desktop or the browser.
    std::u16string key(const Key& key);
    /// Characters typed in the game window, one KeyPress each (UTF-16 units).
    void type(std::u16string_view units);
    /// The player closed the game window: nothing of the game runs again.
    void close();
    /// Tells the screen what changed since it was last told, e.g. after a change made outside a handler.
    void showChanges();

    /// True once the game has ended the program (after its last box), in every edition.
    bool ended() const { return ended_; }
    bool closed() const { return closed_; }
    /// Ticks that ran to their end or to the end of the game.
    int ticks() const { return ticks_; }

private:
    /// The edition's toolkit as the game window sees it: the same services,
    /// with the end told to the host before the edition stops the rules.
    class HostedToolkit final : public Toolkit {
    public:
        HostedToolkit(Host& host, Toolkit& edition) : host_(host), edition_(edition) {}
        void MsgBox(const std::string& text) override { edition_.MsgBox(text); }
        std::string InputBox(const std::string& prompt) override { return edition_.InputBox(prompt); }
        [[noreturn]] void End() override;
        double Rnd() override { return edition_.Rnd(); }
        void Randomize() override { edition_.Randomize(); }

    private:
        Host& host_;
        Toolkit& edition_;
    };

    /// Kept out of line at every optimisation level: a box opened by a handler pauses the call
    /// through run() (the web edition's Asyncify names it), which must stay a function of its own.
    template <class Handler>
    [[gnu::noinline]] void run(Handler&& handler);
    /// The game has ended: the screen is told, once.
    void gameOver();

    HostedToolkit toolkit_;
    Form1 form_;
    Screen* screen_;
    Scene scene_;
    Narrator narrator_;
    bool opened_ = false; ///< "Vallider" has brought the game window into being
    bool busy_ = false;   ///< a handler is running, its boxes included
    bool ended_ = false;
    bool closed_ = false;
    int ticks_ = 0;
};

} // namespace game
