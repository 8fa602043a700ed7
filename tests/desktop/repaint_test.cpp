// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game window repaints only what a handler changed, and what it shows then
// is exactly a full paint: no stale pixel is left behind, at ratio 1 or 2. Its
// labels are painted in their own fonts.

#include "tests/desktop/test_main.h"
#include "game_on_view.h"

#include <QPaintEngine>
#include <QPaintEvent>
#include <QtTest>

#include <functional>

namespace {

/// Collects the regions of the paint events that the window receives.
class PaintRecorder : public QObject {
public:
    QRegion region;
    int paints = 0;
    bool recording = true;

    void clear()
    {
        region = {};
        paints = 0;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (recording && event->type() == QEvent::Paint) {
            region += static_cast<QPaintEvent*>(event)->region();
            ++paints;
        }
        return QObject::eventFilter(watched, event);
    }
};

/// A game on its window, and the paints that the window receives from now on.
struct Window : testing_support::ScriptedGame {
    PaintRecorder recorder;

    explicit Window(int column = 60, int row = 50) : testing_support::ScriptedGame(column, row)
    {
        view.installEventFilter(&recorder);
    }

    /// Paints `region` of the window (all of it when empty) onto `image`, as the window paints it.
    void paint(QImage& image, const QRegion& region = {})
    {
        recorder.recording = false;
        // render() puts the region's top-left corner at the offset given.
        view.render(&image, region.boundingRect().topLeft(), region);
        recorder.recording = true;
    }

    QImage fullPaint(qreal ratio)
    {
        QImage image(view.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::magenta); // any pixel left unpainted shows
        paint(image);
        return image;
    }
};

/// The first pixel where two pictures differ, or an empty text.
QString firstDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return QStringLiteral("sizes differ");
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("pixel (%1, %2): %3 instead of %4")
                    .arg(x)
                    .arg(y)
                    .arg(QColor(a.pixel(x, y)).name(), QColor(b.pixel(x, y)).name());
    return {};
}

/// A paint device that keeps each text painted on it with the font it was painted in.
class TextRecorder : public QPaintDevice {
public:
    struct Painted {
        QString text;
        QFont font;
    };
    QList<Painted> texts;

    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return 600;
        case PdmHeight: return 453;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        default: return 0;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        // Every feature, so that the painter hands the texts over as they are, not as shapes.
        explicit Engine(TextRecorder& device) : QPaintEngine(AllFeatures), device_(device) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        // Shapes and pictures leave nothing here.
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override
        {
            device_.texts.append({item.text(), item.font()});
        }
        Type type() const override { return User; }

    private:
        TextRecorder& device_;
    };
    mutable Engine engine_{*this};
};

qint64 areaOf(const QRegion& region)
{
    qint64 area = 0;
    for (const QRect& rect : region)
        area += qint64(rect.width()) * rect.height();
    return area;
}

} // namespace

class RepaintTest : public QObject {
    Q_OBJECT
private slots:
    void repaintsLeaveWhatAFullPaintShows_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("ratio 1") << qreal(1);
        QTest::newRow("ratio 2") << qreal(2);
    }

    void repaintsLeaveWhatAFullPaintShows()
    {
        QFETCH(qreal, ratio);
        Window w(11, 28);            // the bonus three steps ahead of the head
        w.toolkit.queueCell(60, 50); // the next one, and level 2's first, far from the head's way
        w.toolkit.queueCell(60, 50);
        game::Form1& form = w.form;
        QVERIFY(QTest::qWaitForWindowExposed(&w.view));
        QTest::qWait(200); // the frame placed once the window is shown
        QImage shown = w.fullPaint(ratio);

        const auto tick = [&w] { w.tick(); };
        const auto key = [&w](char c) { w.key(c); };
        struct Step {
            const char* what;
            std::function<void()> run;
            bool small; ///< a step of play: a few objects move a few pixels
        };
        /* clang-format off */ // one step a row, as played: clang-format would spread the lambdas out
        const Step steps[] = {
            {"a step", tick, true},
            {"a step", tick, true},
            {"the bonus eaten: scores, four segments lit, a new bonus", tick, false},
            {"the lit trail follows", tick, true},
            {"a turn down", [&] { key('2'); tick(); }, true},
            {"the trail turns", tick, true},
            {"a turn left", [&] { key('4'); tick(); }, true},
            {"the gate opens", [&] { form.Line1.Visible = true; }, true},
            {"the segments hidden", [&] { for (int i = 1; i <= 40; ++i) form.Q(i).Visible = false; }, false},
            {"the next level", [&] { form.NIVEAUSUIVANT(form.dir); }, false},
            {"a step on level 2", tick, true},
        };
        // clang-format on
        for (const Step& step : steps) {
            w.recorder.clear();
            step.run();
            w.host.showChanges();
            QTRY_VERIFY2_WITH_TIMEOUT(w.recorder.paints > 0, step.what, testing_support::patience);
            QVERIFY2(w.toolkit.boxes.size() <= 1, step.what); // only "niveau suivant": the head hit nothing
            w.paint(shown, w.recorder.region);
            const QString difference = firstDifference(shown, w.fullPaint(ratio));
            QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(step.what, difference)));
            if (step.small) {
                const qint64 window = qint64(w.view.width()) * w.view.height();
                QVERIFY2(areaOf(w.recorder.region) * 50 < window, step.what);
            }
        }
        QCOMPARE(form.NIVEAU, 2);
        QCOMPARE(form.SCORETOTAL, 10);
    }

    // The game's labels each ask for fonts by preference, and the first installed
    // one paints: the families reach the painter in the game's order.
    void theLabelsArePaintedInTheirOwnFonts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("families");
        QTest::addColumn<qreal>("pointSize");
        QTest::addColumn<bool>("monospace");
        const QStringList window{QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                                 QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
        QTest::newRow("Score Niveau") << QStringLiteral("Score Niveau") << window << qreal(9.75) << false;
        QTest::newRow("the level's score")
            << QStringLiteral("40")
            << QStringList{QStringLiteral("SAS Monospace Bold"), QStringLiteral("SAS Monospace"),
                           QStringLiteral("DejaVu Sans Mono")}
            << qreal(9.75) << true;
        QTest::newRow("Score Total") << QStringLiteral("Score Total") << window << qreal(8.25) << false;
        QTest::newRow("the total score") << QStringLiteral("70") << window << qreal(8.25) << false;
    }

    void theLabelsArePaintedInTheirOwnFonts()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, families);
        QFETCH(qreal, pointSize);
        QFETCH(bool, monospace);
        Window w;
        w.form.lblscore.Caption = "40";
        w.form.Lblscoretot.Caption = "70";
        TextRecorder painted;
        w.view.render(&painted);
        QStringList seen;
        for (const TextRecorder::Painted& p : painted.texts) {
            seen << p.text;
            if (p.text != text)
                continue;
            QCOMPARE(p.font.families(), families);
            QCOMPARE(p.font.pointSizeF(), pointSize);
            QCOMPARE(p.font.styleHint() == QFont::Monospace, monospace);
            return;
        }
        QFAIL(qPrintable(
            QStringLiteral("\"%1\" was not painted; painted: %2").arg(text, seen.join(QStringLiteral(", ")))));
    }

    void aHandlerThatChangesNothingPaintsNothing()
    {
        Window w;
        QVERIFY(QTest::qWaitForWindowExposed(&w.view));
        QTest::qWait(200);
        w.recorder.clear();
        w.key('8'); // the key gate is closed before the first tick: nothing turns
        w.host.showChanges();
        QTest::qWait(50);
        QCOMPARE(w.recorder.paints, 0);
    }
};

BRAMLO_QTEST_MAIN(RepaintTest)
#include "repaint_test.moc"
