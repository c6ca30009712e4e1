#pragma once

#include "foundation/ChildWindow.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class ReadOnlyGrid;
class SearchResultModel;

// The search command: posted voucher lines by a piece of their description or of their amount. Read
// only. As in every window, the action runs when its button gets the focus (by Tab or by a click).
class frmSearch : public ChildWindow
{
    Q_OBJECT
public:
    explicit frmSearch(Session &session, QWidget *parent = nullptr);

    void search();
    SearchResultModel *result() const { return model_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *txtSearch_;
    QRadioButton *optSearchByName_;
    QRadioButton *optSearchByAmount_;
    QPushButton *cmdSearch_;
    ReadOnlyGrid *dgSearch_;
    SearchResultModel *model_;
};
