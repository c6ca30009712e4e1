#pragma once

#include <QFrame>

class QFormLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

// A framed panel of the user windows: a navy title banner, labelled rows of boxes and a centred row of
// buttons (the button frame), laid out the same way in every window that uses it.
class TitledFrame : public QFrame
{
    Q_OBJECT
public:
    TitledFrame(const QString &objectName, const QString &titleName, const QString &title, QWidget *parent);

    QLabel *title() const { return title_; }
    QFormLayout *form() const { return form_; }
    // Adds a row "caption  box"; the label gets `labelName` when the window refers to it.
    QLabel *addRow(const QString &caption, QWidget *box, const QString &labelName = {});
    QPushButton *addButton(const QString &objectName, const QString &caption);
    // The button frame (frButton...), for its objectName.
    QWidget *buttonFrame() const { return buttons_; }

private:
    QLabel *title_;
    QFormLayout *form_;
    QWidget *buttons_;
    QHBoxLayout *buttonRow_;
};
