#pragma once

#include <QPushButton>

// An action button that shows a drawn picture instead of a caption (its tool tip says what it does).
// The close and minimise images of a child window are drawn here too.
class PictureButton : public QPushButton
{
    Q_OBJECT
public:
    enum class Glyph { Add, Change, Remove, Save, Discard, Print, AddParty, Search, Cancel, CloseImage, MinimiseImage };

    PictureButton(QAnyStringView objectName, Glyph glyph, const QString &tip, QWidget *parent);

    static QIcon icon(Glyph glyph);
};
