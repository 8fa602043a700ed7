#pragma once
// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The two arguments the program answers itself, before Qt sees any: "--help"
// and "--version" print their text and end the program, with no window and no
// display needed. Every other argument goes on to Qt as it is ("-platform
// wayland" and the like). Plain C++, so nothing of Qt runs for them.

#include <optional>
#include <string>
#include <string_view>

namespace desktop {

/// What the program prints for the first of "--help" and "--version" among
/// the arguments after its name; none when neither is there. `version` is the
/// game's version ("1.0.0").
inline std::optional<std::string> commandLineAnswer(int argc, const char* const argv[], std::string_view version)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--version")
            return "bramlo " + std::string(version) + "\n";
        if (arg == "--help")
            return "Utilisation : bramlo [--help | --version] [OPTION DE QT]...\n"
                   "Jeu d'arcade : guidez la tête ronde, mangez les bonus et sortez par la porte.\n"
                   "\n"
                   "Dans la fenêtre du choix de la vitesse, tapez la période de l'horloge du jeu\n"
                   "en millisecondes, de 1 (très, très rapide) à 1000 (très, très lent), puis\n"
                   "cliquez sur « Vallider ».\n"
                   "\n"
                   "Touches : 8 ou ↑ vers le haut, 6 ou → vers la droite, 4 ou ← vers la gauche,\n"
                   "2, 5 ou ↓ vers le bas (rangée du haut ou pavé numérique).\n"
                   "\n"
                   "  --help       affiche cette aide et quitte\n"
                   "  --version    affiche la version et quitte\n"
                   "\n"
                   "Les autres options vont à Qt : « -platform xcb » ou « -platform wayland »\n"
                   "choisit sa plateforme, comme la variable d'environnement QT_QPA_PLATFORM.\n"
                   "Le jeu ne garde aucun fichier.\n";
    }
    return std::nullopt;
}

} // namespace desktop
