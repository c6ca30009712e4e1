#pragma once

#include <QFrame>

class QFormLayout;
class QHBoxLayout;
class QPushButton;

// The framed panel of a report selection window, centred in the window's body: labelled fields one under
// the other, then the window's buttons side by side in their own frame.
class SelectionPanel : public QFrame
{
    Q_OBJECT
public:
    SelectionPanel(QWidget *body, const QString &name, const QString &buttonFrameName);

    // A field under its label ("DATE FROM:"); an empty label leaves the label column blank.
    void addField(const QString &label, QWidget *field);
    QPushButton *addButton(const QString &name, const QString &text);

private:
    QFormLayout *form_;
    QHBoxLayout *buttons_;
};
