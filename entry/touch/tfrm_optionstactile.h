#pragma once
#include "entry/touch/tobjpcg.h"
#include "platform/tcolor.h"
#include "platform/tfont.h"

#include <array>
#include <memory>
#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TApercuCadre;
class TEditeurPieces;
class TOptionDocVultar;

// Edits the touch-screen layout of a layout model together with the touch
// options of the open questionnaire. Whether the model changed is the
// enabled state of "&Mettre à jour": every edit enables it, every save
// disables it.
class TFrm_OptionsTactile : public QDialog
{
    Q_OBJECT

public:
    explicit TFrm_OptionsTactile(QWidget* parent = nullptr);
    ~TFrm_OptionsTactile() override;

    // `fichier` the model file (need not exist), `dossier` the models folder
    // with its final separator, `options` the document options (may be
    // null: no option is read or written). True when closed with OK.
    bool Execute(const QString& fichier, const QString& dossier, TOptionDocVultar* options);

    void ChargeModele(const QString& file);
    void EnregistreModele();
    void LitOptionsDoc();
    void EcritOptionsDoc();

    // Drawing mode of a piece (TApercuCadre::Piece): the edited pieces also
    // set their toggle buttons, prepare their tile and mark the model
    // changed; the corners only keep the value.
    void SetStrImg(int piece, qint32 mode);
    qint32 StrImg(int piece) const;

    // The home preview's size for a picture of `image` in a panel of
    // `panneau`: the picture's proportions, the longer side filling the
    // panel, halves rounded to the even neighbour.
    static QSize TailleApercuAccueil(QSize image, QSize panneau);

    QString LeRep;
    QString ImgPageUne;
    QString ImgPrec, ImgSuiv, ImgValider, ImgAnnuler, ImgCoche, ImgDeCoche;
    TFont FontQ, FontR, FontInfo;
    TColor CouleurInfo = clBlack;
    TOptionDocVultar* ODVul = nullptr;
    std::unique_ptr<TObjPCG> LePCG;
    QString FichierModele;

    QLineEdit* EditNom = nullptr;
    QPushButton *MajBtn = nullptr, *OKBtn = nullptr, *CancelBtn = nullptr, *DefBtn = nullptr,
                *RechargBtn = nullptr;
    QTabWidget* PageControl1 = nullptr;
    TApercuCadre* Apercu = nullptr;
    std::array<QPushButton*, 9> BCoul{};
    QSpinBox *HauteurImagesH = nullptr, *HauteurImagesB = nullptr, *LargeurImagesG = nullptr,
             *LargeurImagesD = nullptr;
    QButtonGroup* RGBoutons = nullptr;
    QFrame* PanelBouton = nullptr;
    QLabel* ImageBouton = nullptr;
    QPushButton* EffacerBouton = nullptr;
    QFrame* PanelAccueil = nullptr;
    QLabel* ImageAccueil = nullptr;
    QPushButton* EffacerAccueil = nullptr;
    QSpinBox *SEMargeH = nullptr, *SEMargeB = nullptr, *SEMargeG = nullptr, *SEMargeD = nullptr;
    QCheckBox* CBAfficherInfo = nullptr;
    QComboBox* CBPositionInfo = nullptr;
    QSpinBox* SEZoneH = nullptr;
    QPushButton *BtnPoliceInfo = nullptr, *BtnFondInfo = nullptr, *BtnPoliceQuest = nullptr,
                *BtnPoliceRep = nullptr;
    QSpinBox *SEEcartQuestRep = nullptr, *SEEcartInterRep = nullptr;
    QCheckBox *CBSautsPage = nullptr, *CBAvancerAuto = nullptr, *CBRetourArriere = nullptr;

protected:
    void done(int r) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Modifie();
    void MajBtnClick();
    void DefBtnClick();
    void ChoisitCouleurPiece(int piece);
    void PeintSwatch(int piece);
    QString& NomBouton(int index);
    void AfficheBouton();
    void ChoisitBouton();
    void AfficheAccueil();
    void ChoisitAccueil();

    std::array<TColor, 9> FCouleurs{};
    TEditeurPieces* FPieces = nullptr;
    // Closing after the question was answered, or from a command that saved.
    bool FFermeture = false;
};
