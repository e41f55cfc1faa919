#pragma once
#include "platform/tcolor.h"
#include "platform/tfont.h"

#include <array>
#include <QDialog>
#include <QImage>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class TApercuCadre;
class TEditeurPieces;

// Edits the screen frame and presentation of keyboard entry of a layout
// model (sections "DEFAUT" and "PRES"). Three modes: ordinary (the main
// window's current model; OK after an unsaved change keeps the edits in the
// working layout file), modify (OK saves into the model) and new (OK saves a
// model named after the name typed, in the models folder). Whether the
// model changed is the enabled state of "&Mettre à jour".
class Tfrm_OptionsMiseEnPage : public QDialog
{
    Q_OBJECT

public:
    explicit Tfrm_OptionsMiseEnPage(QWidget* parent = nullptr);
    ~Tfrm_OptionsMiseEnPage() override;

    // The shapes of answer boxes and the symbols, by their stored names.
    static const std::array<const char*, 6> NomsFormes;
    static const std::array<const char*, 2> NomsSymboles;

    // `s` the model file (need not exist), `r` the models folder with its
    // final separator; `b` is not used. True when closed with OK.
    bool Execute(const QString& s, const QString& r, bool b);

    void ChargeModele(const QString& file);
    void EnregistreModele();

    // Drawing mode of a piece (TApercuCadre::Piece); sets its toggle
    // buttons, prepares its tile and marks the model changed.
    void SetStrImg(int piece, qint32 mode);
    qint32 StrImg(int piece) const;

    // The swatch glyph of a colour: 21 by 21, the colour over 0..18 both
    // ways, the rest 0xC0C0C0 (the glyph's transparent colour, read from its
    // bottom-left pixel).
    QImage PeintTbm(TColor couleur);

    QString LeRep;
    QImage Tbm;
    bool ModifModel = false, NouvModel = false;
    TFont FontQ, FontR;
    QString FichierModele;
    TColor CouleurQuestion = clWhite, CouleurSelection = clSilver, CouleurIndications = 14155775,
           CouleurQtab = -1, CouleurRtab = -1;
    // The chosen shape and symbol pictures; null when none.
    QLabel* ImgCoche = nullptr;
    QLabel* ImgSel = nullptr;

    QLabel* LabelNom = nullptr;
    QLineEdit* EditNom = nullptr;
    QPushButton *OKBtn = nullptr, *CancelBtn = nullptr, *MajBtn = nullptr, *DefBtn = nullptr,
                *RechargBtn = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QRadioButton *RBTailleFixe = nullptr, *RBTailleVariable = nullptr;
    QSpinBox *SEHautQ = nullptr, *SEMinQ = nullptr, *SEMaxQ = nullptr;
    QSpinBox *SEEAvant = nullptr, *SEEApres = nullptr, *SEEApresRep = nullptr, *SEEGauche = nullptr,
             *SEEDroite = nullptr, *SEMargeQ = nullptr, *SEMargeR = nullptr;
    QPushButton *BCouleurQ = nullptr, *BtnFontQ = nullptr;
    TApercuCadre* Apercu = nullptr;
    QLabel* ImgTaille = nullptr;
    QSpinBox *HauteurImagesH = nullptr, *HauteurImagesB = nullptr, *LargeurImagesG = nullptr,
             *LargeurImagesD = nullptr;
    std::array<QLabel*, 6> Formes{};
    std::array<QLabel*, 2> Symboles{};
    QRadioButton *RBGauche = nullptr, *RBDroite = nullptr;
    QCheckBox *CBUseColSel = nullptr, *CBContour = nullptr, *CBUseImgSel = nullptr, *CBNumRep = nullptr;
    QPushButton *BCouleurSel = nullptr, *BtnFontR = nullptr;
    QSpinBox *SEInterQ = nullptr, *SEDecGauche = nullptr, *SEDecDroite = nullptr;
    QCheckBox *CBColQtab = nullptr, *CBColRtab = nullptr;
    QPushButton *BColQtab = nullptr, *BColRtab = nullptr;
    QSpinBox* SEInterT = nullptr;
    QRadioButton *RBComboSimple = nullptr, *RBCasesSimple = nullptr, *RBComboJux = nullptr,
                 *RBCasesJux = nullptr;
    QPushButton* BCouleurI = nullptr;
    QSpinBox* SEEspInd = nullptr;

protected:
    void done(int r) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Modifie();
    void MajBtnClick();
    void PrepareMode();
    void ChoisitForme(int index);
    void ChoisitSymbole(int index);
    void ChoisitCouleur(TColor& couleur, QPushButton* swatch);
    void PeintSwatch(QPushButton* swatch, TColor couleur);
    void AppliqueBandes();
    void ActiveTailles();

    TEditeurPieces* FPieces = nullptr;
};
