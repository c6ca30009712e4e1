#pragma once

#include <QDialog>

class Session;

// The About box: a picture with the program's name and its supplier; cmdOk closes it.
class frmAboutVelmoraSoft : public QDialog
{
    Q_OBJECT
public:
    explicit frmAboutVelmoraSoft(const Session &session, QWidget *parent = nullptr);
};
