#pragma once
// A custom layout screen: the controls of several questions placed freely on
// a host widget from the study's screen descriptions, their answers stored
// back into the questions, and the removed controls kept for two screens.
#include <functional>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <vector>

class TIniFile;
class TSaisieMEPVultar;
class TvultarParam;
class QLineEdit;

// A line across its rectangle: from the top-left to the bottom-right corner
// when `Pa` is set, else from the top-right to the bottom-left corner.
class TMonPaintBox : public QWidget
{
public:
    explicit TMonPaintBox(QWidget* parent);
    bool Pa = true;
    qint32 Epaisseur = 1;
    qint32 Couleur = 0; // TColor

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A rectangle (1 and any other value), an ellipse (2) or a rectangle with
// curved corners (3).
class TMonForme : public QWidget
{
public:
    explicit TMonForme(QWidget* parent);
    qint32 Forme = 1;
    qint32 Fond = 0xFFFFFF; // TColor
    qint32 Couleur = 0;     // TColor
    qint32 Epaisseur = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class TEcranSMEP : public QObject
{
public:
    TEcranSMEP(QWidget& Hote, TvultarParam& Param);
    ~TEcranSMEP() override;

    // Stores and removes the screen shown, then builds screen i from the
    // descriptions (written to a temporary file for the ini reader, deleted
    // afterwards). Components are built from the highest number down.
    void AfficherSMEP(const TSaisieMEPVultar& Mep, qint32 i);
    // Stores the answers of the screen's controls and removes them; false
    // (screen kept, control focused) when an answer is refused or missing.
    bool SauverEtLibererSMEP();

    // Enter past the screen's last control.
    std::function<void()> OnQuestionSuivante;
    // A control bound to a question got the focus: its information text.
    std::function<void(const QString&)> OnInformation;
    QWidget* Hote() const { return &FHote; }

    std::vector<QPointer<QWidget>> SMEPobjOld;
    std::vector<QPointer<QWidget>> SMEPVeryOldObj;

protected:
    bool eventFilter(QObject* objet, QEvent* event) override;

private:
    void TraiterComposant(const TIniFile& Ini, qint32 i, qint32 j, qint32 k);
    void ClickCkSMEP(QWidget* Sender);
    void EditSMEPKeyDown(QWidget* Sender);
    void ExitEditSMEP(QLineEdit* Sender);
    // The date editor over the edit of a date question.
    void EditSMEPDblClick(QLineEdit* Sender);
    // A picture file as study files are found: the path itself, else its
    // name in the questionnaire's folder, else in the program's; empty when
    // none exists.
    QString FichierImage(const QString& Chemin) const;
    bool SauverEtLibererSMEPEnCours();
    // An out-of-limit value the operator confirmed on leaving its edit.
    static bool HorsLimiteConfirme(const QLineEdit& Edit);
    QWidget* Composant(const QString& Nom) const;
    bool EstObligatoire(qint32 q) const;

    QWidget& FHote;
    TvultarParam& FParam;
    // Leaving an edit shows boxes and moves the focus back: no second
    // check while one runs, nor while the screen is being stored.
    bool FDansSortie = false;
    bool FEnStockage = false;
};
