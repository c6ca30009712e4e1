#pragma once

#include <QAnyStringView>
#include <QFrame>

class QAbstractButton;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The framed form of the windows: an optional title banner, labelled fields one under the other, the
// window's buttons centred side by side in a button frame of their own under the fields, and optionally a
// grid (or any widget) beside the fields.
class FormPanel : public QFrame
{
    Q_OBJECT
public:
    FormPanel(QAnyStringView objectName, QAnyStringView buttonFrameName, QWidget *parent);

    // The title banner over the fields (lblTitle ...), made on first use; with `frameName` it sits in a
    // frame of that name.
    QLabel *setTitle(QAnyStringView labelName, const QString &text, QAnyStringView frameName = {});
    QLabel *title() const { return title_; }
    // A field under its label ("DATE FROM:"); an empty caption leaves the label column blank. The label
    // gets `labelName` when the window refers to it.
    QLabel *addRow(const QString &caption, QWidget *field, QAnyStringView labelName = {});
    // A widget across the whole width of the fields (a warning text, a row of option buttons).
    void addRow(QWidget *wholeRow);
    QPushButton *addButton(QAnyStringView objectName, const QString &caption);
    // A button made elsewhere (a picture button), moved into the button frame.
    void addButton(QAbstractButton *button);
    QFrame *buttonFrame() const { return buttonFrame_; }
    // A widget at the right of the fields, as tall as the panel.
    void setBeside(QWidget *widget);
    // Puts the panel in the middle of `body`, which it fills no wider than `maximumWidth`.
    void centreIn(QWidget *body, int maximumWidth);

private:
    QVBoxLayout *column_;
    QHBoxLayout *row_;
    QFormLayout *form_;
    QLabel *title_ = nullptr;
    QFrame *buttonFrame_;
    QHBoxLayout *buttons_;
};
