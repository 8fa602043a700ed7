#include "ui/qttoolkit.h"

#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

#include <chrono>

namespace ui {

// Boxes are built by hand so that their texts are plain text: a name typed as
// "<b>Ana</b>" or "Tom & Jerry" is shown exactly as typed, never as markup.
void QtToolkit::MsgBox(const std::string& text)
{
    QMessageBox box(parent_);
    box.setWindowTitle(QString::fromUtf8(boxTitle));
    box.setIcon(QMessageBox::NoIcon);
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromStdString(text));
    box.setAccessibleName(QString::fromUtf8(boxTitle));
    box.setAccessibleDescription(box.text());
    box.setStandardButtons(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);   // Escape and the close box dismiss it like OK
    box.exec();
}

std::string QtToolkit::InputBox(const std::string& prompt)
{
    QInputDialog box(parent_);
    box.setWindowTitle(QString::fromUtf8(boxTitle));
    box.setInputMode(QInputDialog::TextInput);
    box.setLabelText(QString::fromStdString(prompt));
    for (QLabel* label : box.findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    box.setAccessibleName(QString::fromUtf8(boxTitle));
    if (auto* field = box.findChild<QLineEdit*>())
        field->setAccessibleName(box.labelText());
    if (box.exec() != QDialog::Accepted)
        return {};
    return box.textValue().toStdString();
}

void QtToolkit::End()
{
    throw GameEnded{};
}

double QtToolkit::Rnd()
{
    // 53 random bits: uniform in [0, 1), never 1.
    return static_cast<double>(random_() >> 11) * 0x1.0p-53;
}

void QtToolkit::Randomize()
{
    random_.seed(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                 static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

} // namespace ui
