#pragma once
#include <QDialog>

class QListWidget;
class QPushButton;
class TLDVNode;
class TListInt;

// The operator's direct access to a page of the touch entry.
class TDlgChxPage : public QDialog
{
    Q_OBJECT

public:
    explicit TDlgChxPage(QWidget* parent = nullptr);

    // One item per page break of `LiPage` that has an element after it;
    // the chosen item's element index on OK, else -1.
    qint32 execute(const TLDVNode& LesNodes, const TListInt& LiPage);

    QListWidget* LBQuest = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
};
