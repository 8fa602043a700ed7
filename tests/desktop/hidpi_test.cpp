// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The windows at the device pixel ratio that QT_SCALE_FACTOR gives (CTest runs
// this at 1, 1.5 and 2): the same size in logical pixels, crisp edges, sharp
// text and a round head. Each run saves its picture of the game window as
// game-window-x<ratio>.png in its working folder.

#include "tests/desktop/test_main.h"
#include "desktop/form2.h"
#include "game_on_view.h"
#include "desktop/twips.h"

#include <QApplication>
#include <QImage>
#include <QSet>
#include <QWindow>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

/// The ratio this run was started with.
qreal expectedRatio() { return qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble(); }

/// An object's box in device pixels of a picture at the given ratio, widened by `margin` logical pixels.
QRect deviceRect(const game::Rect& object, qreal ratio, qreal margin = 0)
{
    const qreal x = game::toPixels(object.Left) - margin, y = game::toPixels(object.Top) - margin;
    const qreal w = game::toPixels(object.Width) + 2 * margin, h = game::toPixels(object.Height) + 2 * margin;
    return QRect(QPoint(int(std::floor(x * ratio)), int(std::floor(y * ratio))),
                 QPoint(int(std::ceil((x + w) * ratio)) - 1, int(std::ceil((y + h) * ratio)) - 1));
}

int distance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

QRgb rgbOf(game::Rgb c) { return qRgb(c.r, c.g, c.b); }

/// A game in play with something of everything on the field: the bars of level 10,
/// a lit trail that turns, the open gate. Its clock is stopped; nothing moves.
struct Scene : testing_support::ScriptedGame {
    Scene() : testing_support::ScriptedGame(30, 10)
    {
        for (int i = 0; i < 12; ++i)
            tick();
        key('8');
        for (int i = 0; i < 6; ++i)
            tick();
        for (int i = 3; i <= 18; ++i) // the first two would cover the head
            form.Q(i).Visible = true;
        form.NIVEAU10();
        form.Line1.Visible = true;
        host.showChanges();
    }
};

} // namespace

class HiDpiTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<Scene> scene_;
    QImage picture_;
    qreal ratio_ = 1;

private slots:
    void initTestCase()
    {
        scene_ = std::make_unique<Scene>();
        desktop::GameView& view = scene_->view;
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // The frame is placed again once the window is framed: 9000 × 6800 twips
        // at 1500, 1500, in logical pixels at every ratio.
        QTRY_COMPARE_WITH_TIMEOUT(view.frameGeometry(), QRect(100, 100, 600, 453), testing_support::patience);
        ratio_ = view.devicePixelRatioF();
        picture_ = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY(picture_.save(QStringLiteral("game-window-x%1.png").arg(ratio_)));
    }

    void theRatioIsTheOneAskedFor()
    {
        QCOMPARE(ratio_, expectedRatio());
        QCOMPARE(picture_.devicePixelRatio(), ratio_);
        const QSize logical = scene_->view.size();
        QCOMPARE(picture_.size(), QSize(qRound(logical.width() * ratio_), qRound(logical.height() * ratio_)));
    }

    void theWindowsKeepTheirSizeInLogicalPixels()
    {
        QCOMPARE(scene_->view.frameGeometry(), QRect(100, 100, 600, 453));
        // The speed dialog: 5430 × 4020 twips at 1800, 2040.
        desktop::Form2 speed([]() -> desktop::GameView& { throw std::logic_error("no game in this test"); });
        speed.show();
        QVERIFY(QTest::qWaitForWindowExposed(&speed));
        QTRY_COMPARE_WITH_TIMEOUT(speed.frameGeometry(), QRect(120, 136, 362, 268), testing_support::patience);
    }

    // Outside the head and the labels, every pixel is the colour of an object or
    // of the background: no antialiased grey along any edge.
    void edgesAreCrisp()
    {
        const game::Form1& form = scene_->form;
        QSet<QRgb> colours{scene_->view.palette().color(QPalette::Window).rgb(), rgbOf(form.Line1.colour)};
        QList<QRect> unpainted{deviceRect(form.tovrin, ratio_, 1)};
        form.forEachObjectBottomUp([&](const auto& object) {
            using T = std::decay_t<decltype(object)>;
            if constexpr (std::is_same_v<T, game::Shape>) {
                colours << rgbOf(object.outline.value_or(game::Rgb{0, 0, 0}));
                if (object.fill)
                    colours << rgbOf(*object.fill);
            } else if constexpr (std::is_same_v<T, game::Label>) {
                unpainted << deviceRect(object, ratio_, 1);
            }
        });
        int stray = 0;
        QPoint first;
        for (int y = 0; y < picture_.height(); ++y)
            for (int x = 0; x < picture_.width(); ++x) {
                const bool excluded = std::any_of(unpainted.begin(), unpainted.end(),
                                                  [x, y](const QRect& r) { return r.contains(x, y); });
                if (!excluded && !colours.contains(picture_.pixel(x, y)) && stray++ == 0)
                    first = QPoint(x, y);
            }
        QVERIFY2(stray == 0, qPrintable(QStringLiteral("%1 pixels of no object's colour, the first at %2, %3")
                                            .arg(stray)
                                            .arg(first.x())
                                            .arg(first.y())));

        // The field frame's top edge: whole rows of black, one logical pixel thick,
        // between rows of background. Checked left of the gate.
        const QRect field = deviceRect(form.carre, ratio_);
        const int gateLeft = int(std::floor(game::toPixels(form.Line1.X1) * ratio_));
        const QRgb black = qRgb(0, 0, 0), background = scene_->view.palette().color(QPalette::Window).rgb();
        QList<int> blackRows;
        for (int y = 0; y < field.top() + 2 * ratio_ + 2; ++y) {
            bool allBlack = true;
            for (int x = field.left() + int(2 * ratio_); x < gateLeft; ++x)
                allBlack = allBlack && picture_.pixel(x, y) == black;
            if (allBlack)
                blackRows << y;
        }
        QVERIFY(!blackRows.isEmpty());
        QVERIFY(blackRows.size() <= std::ceil(ratio_));
        QCOMPARE(blackRows.back() - blackRows.front() + 1, blackRows.size());
        const int x = (field.left() + gateLeft) / 2;
        QCOMPARE(picture_.pixel(x, blackRows.front() - 1), background);
        QCOMPARE(picture_.pixel(x, blackRows.back() + 1), background);
    }

    // The head's pixels, found by their difference from the background, form a
    // square box and look the same mirrored left to right, top to bottom and across the diagonal.
    void theHeadIsRound()
    {
        const QRgb background = scene_->view.palette().color(QPalette::Window).rgb();
        const QRect around = deviceRect(scene_->form.tovrin, ratio_, 2);
        QRect head;
        for (int y = around.top(); y <= around.bottom(); ++y)
            for (int x = around.left(); x <= around.right(); ++x)
                if (distance(picture_.pixel(x, y), background) > 0)
                    head |= QRect(x, y, 1, 1);
        QVERIFY(around.contains(head.adjusted(-1, -1, 1, 1)));
        QCOMPARE(head.width(), head.height());
        QVERIFY(head.width() >= int(13 * ratio_));

        int worst = 0;
        const int n = head.width();
        for (int dy = 0; dy < n; ++dy)
            for (int dx = 0; dx < n; ++dx) {
                const QRgb here = picture_.pixel(head.left() + dx, head.top() + dy);
                worst = std::max({worst, distance(here, picture_.pixel(head.right() - dx, head.top() + dy)),
                                  distance(here, picture_.pixel(head.left() + dx, head.bottom() - dy)),
                                  distance(here, picture_.pixel(head.left() + dy, head.top() + dx))});
            }
        QVERIFY2(worst <= 8, qPrintable(QStringLiteral("a mirrored pixel differs by %1").arg(worst)));
        // Its centre is the head's fill.
        QCOMPARE(picture_.pixel(head.center()), qRgb(128, 255, 128));
    }

    // The score labels' text is drawn in the label's colour and, above a ratio of 1,
    // at the device's resolution: some glyph edges fall inside a logical pixel,
    // which text drawn at 1 and enlarged could never give.
    void textIsSharp()
    {
        const game::Form1& form = scene_->form;
        const QRgb text = rgbOf(*form.Label1.fore), back = rgbOf(*form.Label1.back);
        const QRect label = deviceRect(form.Label1, ratio_).adjusted(1, 1, -1, -1);
        int inked = 0, edgesInside = 0;
        const auto startsLogicalPixel = [this](int column) {
            const int k = int(std::ceil(column / ratio_));
            return int(std::ceil(k * ratio_)) == column;
        };
        for (int y = label.top(); y <= label.bottom(); ++y)
            for (int x = label.left(); x <= label.right(); ++x) {
                const QRgb pixel = picture_.pixel(x, y);
                inked += distance(pixel, text) < 40;
                QVERIFY2(distance(pixel, text) <= distance(back, text), "a pixel outside the text's colours");
                if (x > label.left() && pixel != picture_.pixel(x - 1, y) && !startsLogicalPixel(x))
                    ++edgesInside;
            }
        QVERIFY(inked > int(20 * ratio_ * ratio_));
        if (ratio_ > 1)
            QVERIFY(edgesInside > 0);
    }
};

BRAMLO_QTEST_MAIN(HiDpiTest)
#include "hidpi_test.moc"
