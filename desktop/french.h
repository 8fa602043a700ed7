// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt's own words (standard buttons, the details button, context menus) in
// French, whatever the player's locale: the game speaks French only.

#include <QString>

class QCoreApplication;

namespace desktop {

/// Qt's folder of translations, where Debian's qt6-translations-l10n puts qtbase_fr.qm.
QString qtTranslationsFolder();

/// Loads qtbase_fr.qm from `folder` into the application; false when it is not
/// there (the game's boxes then still name their buttons in French themselves).
bool speakFrench(QCoreApplication& application, const QString& folder = qtTranslationsFolder());

} // namespace desktop
