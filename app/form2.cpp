#include "app/form2.h"

#include "ui/gameview.h"
#include "ui/painting.h"
#include "ui/window_frame.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace app {
namespace {

QRect pixelRect(int left, int top, int width, int height)
{
    return ui::toPixelRect({left, top, width, height}).toRect();
}

QLabel* makeLabel(QWidget* parent, const char* text, QRect geometry)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    label->setGeometry(geometry);
    return label;
}

// The dialog's outer frame, in twips on the screen.
constexpr game::Rect frame{1800, 2040, 5430, 4020};

} // namespace

Form2::Form2(ReachGame reachGame, QWidget* parent) : QDialog(parent), reachGame_(std::move(reachGame))
{
    setWindowTitle(QStringLiteral("Form2"));
    // Closed means freed: nothing of the dialog stays in memory or before a screen reader.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(ui::windowFont());
    // The tab order is the order of creation: the text box first, then the button.
    Label2 = makeLabel(this, "Choisissez la vitesse de 1 à 1000 ", pixelRect(360, 120, 1575, 375));
    Label3 = makeLabel(this, "(1 trés trés rapide, 1000 trés trés lent)", pixelRect(360, 480, 1695, 375));
    Text1 = new QLineEdit(QStringLiteral("100"), this);
    Text1->setGeometry(pixelRect(600, 1680, 1215, 285));
    Label4 = makeLabel(this, "Conseil: 50 pour les amateurs 100 pour les débutants", pixelRect(360, 960, 1695, 615));
    Command1 = new QPushButton(QStringLiteral("Vallider"), this);
    Command1->setGeometry(pixelRect(1560, 2520, 1935, 735));
    // Neither default nor auto-default: Enter in the text box does not validate.
    Command1->setAutoDefault(false);
    Command1->setDefault(false);
    Label5 = makeLabel(this, " Les touches: 8=haut 6=droite 4=gauche 2 et 5 égale bas.", pixelRect(2280, 240, 2895, 495));
    Label5->setAutoFillBackground(true);
    QPalette cyan = Label5->palette();
    cyan.setColor(QPalette::Window, QColor(128, 255, 255));
    Label5->setPalette(cyan);
    Label6 = makeLabel(this, "Explication: ", pixelRect(2280, 960, 3015, 255));

    // What a screen reader says: the window's title "Form2" means nothing to a player.
    setAccessibleName(QStringLiteral("Bramlo : choix de la vitesse"));
    Text1->setAccessibleName(QStringLiteral("Vitesse"));
    Text1->setAccessibleDescription(Label2->text() + Label3->text());
    Command1->setAccessibleName(Command1->text());
    for (QLabel* label : {Label2, Label3, Label4, Label5, Label6})
        label->setAccessibleName(label->text().trimmed());

    ui::placeWindow(*this, frame);
    Text1->setFocus();
    connect(Command1, &QPushButton::clicked, this, &Form2::Command1_Click);
    // Once framed, the dialog's outer frame gets the dialog's size.
    ui::whenFramed(*this, [this] { ui::placeWindow(*this, frame); });
}

void Form2::keyPressEvent(QKeyEvent* event)
{
    // A plain window's handling, not QDialog's: Enter would click a default
    // button and Escape would close the dialog, and so end the program.
    QWidget::keyPressEvent(event);
}

void Form2::Command1_Click()
{
    reachGame_().host().vallider(Text1->text().toStdString());
    close();
}

} // namespace app
