#pragma once
#include "base/tlist2int.h"
#include "base/tlistint.h"
#include "entry/touch/tobjpcg.h"

#include <functional>
#include <memory>
#include <QDateTime>
#include <QDialog>
#include <QImage>
#include <QPixmap>
#include <set>
#include <vector>

class QAction;
class QLabel;
class QPushButton;
class QTimer;
class TClavierVirtuel;
class TCoche;
class TCtrlsQuestion;
class TDVDebTableau;
class TDVSautDePage;
class TIndividuCorrige;
class TFrm_Tactile_Accueil;
class TLDVNode;
class TObjetDV;
class TOptionDocVultar;
class TTableauCtrlsQ;
class TvultarParam;
class TvultarSaisie;
struct TContexteCtrls;
struct TDetenteurCle;

// The kiosk entry screen: respondents answer a study by themselves, one
// page of touch controls at a time, and each finished respondent is added to
// the data file; a home screen waits between respondents. Its whole look
// comes from a layout model.
class TFrm_SaisieTactile : public QDialog
{
    Q_OBJECT

public:
    explicit TFrm_SaisieTactile(QWidget* parent = nullptr);
    ~TFrm_SaisieTactile() override;

    // Runs the entry until the form closes; `modelePCG` may be empty.
    void Execute(TvultarSaisie* saisie, TLDVNode* ListeNode, const QString& modelePCG);
    // Record number (1-based) of the first respondent the last run
    // appended, 0 when it stored none: the respondent it started from the
    // answers the questionnaire held.
    qint32 PremierEnregistre() const { return FPremierEnregistre; }
    // The stored respondent (1-based record number) the questionnaire's
    // answers belong to, taken up again by the window: the run's first
    // store goes over it. Set before `Execute`; 0 for none.
    void SetIndividuRepris(qint32 n, TIndividuCorrige* reprise = nullptr)
    {
        FIndividuRepris = n;
        FReprise = reprise;
    }
    // The stored respondent the next store goes over: 0 once it is stored,
    // or once the run went back to its start without storing it.
    qint32 IndividuRepris() const { return FIndividuRepris; }
    // The picture's variant of the current display language, when it exists.
    QString GetFichierLangue(const QString& fichier);
    void OptimisePlacement();
    void SetcurseurVisible(bool v);
    // Makes `obj`, when it is an edit box, the keyboard frame's edit box.
    void SetLeEdit(QObject* obj);

    // ---- widgets, under the design's names ----
    QWidget* PGlobal = nullptr;
    QWidget* PHaut = nullptr;
    QLabel* ImageHaut = nullptr;
    QWidget* PBH = nullptr;
    QWidget* PInfo = nullptr;
    QLabel* LInfo = nullptr;
    QWidget* PTheme = nullptr;
    QLabel* Ltheme = nullptr;
    QWidget* PBas = nullptr;
    QLabel* ImageBas = nullptr;
    QWidget* PBB = nullptr;
    QLabel* Img_B_Prec = nullptr;
    QLabel* Img_B_Valider = nullptr;
    QLabel* Img_B_Annuler = nullptr;
    QLabel* Img_B_Suiv = nullptr;
    QLabel* Img_B_Debut = nullptr;
    QLabel* Img_B_Legende = nullptr;
    QPushButton* BPrior = nullptr;
    QPushButton* Bnext = nullptr;
    QPushButton* BEffacer = nullptr;
    QPushButton* BValider = nullptr;
    QPushButton* BDebut = nullptr;
    QWidget* PGauche = nullptr;
    QLabel* ImageGauche = nullptr;
    QWidget* PBG = nullptr;
    QWidget* PDroite = nullptr;
    QLabel* ImageDroite = nullptr;
    QWidget* PBD = nullptr;
    QWidget* PMilieuEtInfo = nullptr;
    QWidget* PMilieu = nullptr;
    QLabel* ImageCentre = nullptr;
    QWidget* PBC = nullptr;
    QLabel* imgScreenShot = nullptr;
    QTimer* inactif = nullptr;
    TFrm_Tactile_Accueil* accueil = nullptr;
    TClavierVirtuel* Clavier = nullptr;

    QAction* Act_Valider = nullptr;
    QAction* Act_Effacer = nullptr;
    QAction* Act_Suiv = nullptr;
    QAction* Act_Prec = nullptr;
    QAction* ActGoTo = nullptr;
    QAction* Act_Debut = nullptr;
    QAction* Act_Legende = nullptr;
    QAction* Act_curseur = nullptr;

    // ---- state (read by tests) ----
    TObjPCG LePCG;
    TListInt LiSautPage;
    qint32 idxSautDePage = 0;
    qint32 arrivee = 0;
    qint32 SauteAQuestLN = -1;
    // The transition screens that sent this respondent's walk back to an
    // earlier question (`TvultarParam::QSuivante`).
    std::set<qint32> FRetoursEcrans;
    QString Modele, RepModele, DossierDuFichier;
    std::vector<std::unique_ptr<TCtrlsQuestion>> LiQuest;
    bool Loaded = false;
    qint32 langueActuelle = 0;
    QString ImgBtnLegende;

    // ---- the page loop (tfrm_saisietactile_pages.cpp) ----
    qint32 AffichePageTactile(qint32 premier);
    bool ValidePageTactile();
    void RetourAccueil();
    void Act_ValiderExecute();
    void Act_EffacerExecute();
    void Act_SuivExecute();
    void Act_PrecExecute();
    void ActGoToExecute();
    void Act_DebutExecute();
    void Act_LegendeExecute();
    void Act_curseurExecute();
    void inactifTimer();
    void ClicCoche(TCoche* c);

    // ---- dressing (tfrm_saisietactile_habillage.cpp) ----
    QString ResoutFichierModele(const QString& nom);
    bool ChargeModeleTactile();
    void ChargeImagesBoutons();
    bool ChercheImage(QString& nom, const QString& dossier);
    void PBHPaint(QWidget& w);
    void PBBPaint(QWidget& w);
    void PBGPaint(QWidget& w);
    void PBDPaint(QWidget& w);
    void PBCPaint(QWidget& w);

protected:
    // Every touch of the form (a box, a key, a button, a message box of the
    // page) gives the inactivity time-out its whole delay again.
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void reject() override;

private:
    void FormCreate();
    void FormActivate();
    void ListeSautsDePage();
    qint32 AffichePageIndex(qint32 j);
    qint32 PageDeElement(qint32 index) const;
    void ConfigureBoutons(TDVSautDePage* saut, bool dernierePage);
    void AfficheReponses();
    void RAZQuestionsSuivantes();
    // The respondent under way dropped, its answers reset (back to the
    // start, or the time-out without a store).
    void AbandonneIndividu();
    void AffichageConditionnel();
    void AvanceAuto();
    qint32 NumeroteQuestion(TCtrlsQuestion* c, QString& texte);
    void AfficheTheme(TObjetDV* theme);
    void AfficheInfo();
    void AppliqueLangue();
    void CaptureEcran();
    TObjetDV* ThemeDe(qint32 s) const;
    TContexteCtrls Contexte();
    void PeintBande(QWidget& w, const QImage& image, const QImage& tuile, qint32 mode);
    bool EstDernierePage() const;
    void Ferme();
    // Runs a command of the screen; an error is reported, never let through.
    void Garde(const std::function<void()>& commande);
    // The information zone above the questions (true) or under them.
    void PlaceInfo(bool haut);
    bool PageSansAutreControle(qint32 premier, qint32 s) const;
    // Whether document element e stands for a computed question, kept whole
    // by the document or not: such a question is computed on the way, never
    // shown. The questionnaire says so, since a kept one shows as nothing.
    bool EstCalcul(const TObjetDV* e) const;
    // The question (1-based) that document element e shows; 0 for none.
    // The document numbers its elements apart from the questionnaire.
    qint32 QuestionDe(const TObjetDV* e) const;
    // The index of the element that shows question q, or of the first
    // question after it that has one (an identifier has nothing to touch);
    // -1 once the questionnaire ends.
    qint32 IndexElementDe(qint32 q) const;
    // Stores the respondent and goes home; false (reported, the respondent
    // kept) when the data file refused it.
    bool Enregistre();
    // A store refused for its number (`Detenteur`): the page of that
    // question comes back, the free number in its field, selected. False
    // when the refusal is another file's or the page was not shown.
    bool RetourneALaCle(const TDetenteurCle& Detenteur);
    void TermineIndividu();
    // Computes the computed questions from element `debut` up to `fin`
    // (excluded) and routes: -1 go on, -2 the respondent ends, else the
    // element to jump to.
    qint32 CalculsEntre(qint32 debut, qint32 fin);
    // Lays the frame out again: the whole form, or a fixed size centred.
    void DisposeGlobal();
    // The inactivity time-out counts from the last touch, read on the clock
    // seam: the timer only wakes the form up to look at it.
    void DemarreInactif(qint32 millisecondes);
    void ReprendInactif(qint32 reste);
    void InactifEcoule();
    // Closes the message boxes open over the form.
    void FermeBoites();

    bool Closing = false;
    TvultarSaisie* Saisie = nullptr;
    TLDVNode* ListeNode = nullptr;
    TvultarParam* Param = nullptr;
    TOptionDocVultar* ODVul = nullptr;
    TDVDebTableau* TabEnCours = nullptr;
    QString imgCadreH, imgCadreB, imgCadreG, imgCadreD, imgCadreC;
    // Tiles of the tiled pieces; a positive size means a tile is held.
    QImage bmh_H, bmh_B, bmh_G, bmh_D, bmh_C;
    qint32 Taille_bmh_H = 0, Taille_bmh_B = 0, Taille_bmh_G = 0, Taille_bmh_D = 0, Taille_bmh_C = 0;
    QImage PictCadreH, PictCadreB, PictCadreG, PictCadreD, PictCadreC;
    QString ImgPrec, ImgSuiv, ImgValider, ImgAnnuler, ImgRetourDebut, ImgCoche, ImgDeCoche, StrImgTexte,
        StrImgTexteDown, accueilImage;
    qint32 EApresRep = 0;
    qint32 dispo_boutons = 0;
    bool AffClavier = false;
    TListInt LiTheme;
    qint32 LastNumAffiche = -1;
    bool DoitSauverSaisie = false;
    bool FCurseurVisible = false;
    bool SaveOnTimer = false;
    QWidget* PInvisible = nullptr; // hidden questions are parked here
    QWidget *CPrec = nullptr, *CSuiv = nullptr, *CValider = nullptr, *CAnnuler = nullptr,
            *CRetourDebut = nullptr, *CLegende = nullptr;
    qint32 NumQuestAffiche = 0;
    TList2Int liNumQuestAffiche; // (question position, display number)
    bool questLangueAtteinte = false;
    QStringList ListeLangue;
    QList<qint32> listeRAZQuestSuivantes;
    bool canPlacerAuDepart = true;
    qint32 MargeG = 0, MargeD = 0, MargeB = 0, MargeH = 0;
    qint32 interQualiTab = 0;
    std::vector<std::unique_ptr<TTableauCtrlsQ>> LiTableau;
    TListInt LiAnnule; // starts of the pages shown, for going back
    QWidget* PCache = nullptr;
    bool FAccueilEnCours = false;
    qint32 FDelaiInactif = 0; // milliseconds
    QDateTime FEcheanceInactif;
    // Commands under way: a time-out that comes while one waits in a message
    // box runs once the command has ended, never in the middle of it.
    int FProfondeurCommande = 0;
    bool FInactifDiffere = false;
    qint32 FPremierEnregistre = 0;
    qint32 FIndividuRepris = 0;
    // That respondent as the window read it (not owned), or null.
    TIndividuCorrige* FReprise = nullptr;
    // The page being shown ends the route (a computed question routes out of
    // the questionnaire): it is the last page.
    bool FFinRoute = false;
    QSize FTailleForcee;
};
