#pragma once
#include <QCursor>
#include <QDialog>
#include <QRect>

class QLabel;
class QPixmap;

// A yes/no question asked by a picture shown over a screenshot of the entry
// form: a press and a release inside the picture's yes zone answer yes,
// both inside its no zone answer no; Esc answers no.
class TStDlgDebut : public QDialog
{
    Q_OBJECT

public:
    explicit TStDlgDebut(QWidget* parent = nullptr);

    bool execute(const QCursor& curseur, const QString& image, const QPixmap& fond, const QRect& non,
                 const QRect& oui);

    QLabel* fond = nullptr;
    QLabel* arrierePlan = nullptr;
    bool downOui = false;
    bool downNon = false;
    QRect rOui, rNon; // in the picture's coordinates

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
};

// True when the picture's yes zone is touched.
bool ConfirmeParImage(const QCursor& curseur, const QString& image, const QRect& oui, const QPixmap& fond,
                      const QRect& non, QWidget* parent = nullptr);
// The picture until its zone is touched.
bool MontreImage(const QCursor& curseur, const QString& image, const QRect& zone, const QPixmap& fond,
                 QWidget* parent = nullptr);
