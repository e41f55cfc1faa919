// The layout of the main window: the study's presentation, the title
// editor, the focus of the answer area, the question list and the
// highlighting of the navigation pictures.
#include "entry/shell/tfoprinc.h"

#include "entry/options/dossiersprogramme.h"
#include "entry/screens/champreponse.h"
#include "entry/screens/tsaisietableauav.h"
#include "entry/shell/marqueursreponses.h"
#include "entry/screens/tmaskedit.h"
#include "entry/screens/tsaisiequali.h"
#include "entry/shell/presentationetude.h"
#include "entry/shell/textetitre.h"
#include "entry/shell/tmarlovcsplitter.h"
#include "platform/gardecommande.h"
#include "platform/tclassregistry.h"
#include "platform/tinifile.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquestion.h"
#include "survey/document/tldvnode.h"
#include "survey/model/tobjetdv.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTreeWidget>

qint32 TFoPrinc::DispoLargeur() const
{
    return width() - OvcSplitterListe_Question->SplitterSize() - 2 * Panel3->frameWidth() -
           OvcSplitterListe_Question->Position();
}

qint32 TFoPrinc::DispoHauteur() const
{
    return height() - OvcSplitter2->SplitterSize() - 2 * Panel3->frameWidth() - OvcSplitter2->Position();
}

void TFoPrinc::AppliquePresentation()
{
    Action(QStringLiteral("Arborescence1"))->setChecked(OvcSplitterListe_Question->Position() > 10);
    if (PeutRedessiner) {
        PeutRedessiner = false;
        const bool fidev =
            !FDansParametrage && TIniFile(GetFichierIniProgramme())
                                     .ReadBool(QStringLiteral("DEFAULT"), QStringLiteral("FIDEV"), false);
        const TPresentationEtude p =
            TPresentationEtude::Lit(ChangeFileExt(FLeFichier, QStringLiteral(".prs")), fidev);
        FNumerique = p.Numerique;
        TailleOvcSplit2 = p.TailleTitre;
        if (QLayout* mise = Mo_Titre->parentWidget()->layout())
            mise->setContentsMargins(p.Titre);
        Ha = p.Ha;
        He = p.He(DispoHauteur());
        Ga = p.Ga;
        Wi = p.Wi(DispoLargeur());
        InterLigne = p.InterLigne;

        TailleOvcSplit2 = TPresentationEtude::TailleTitreLimitee(TailleOvcSplit2, OvcSplitter2->height());
        OvcSplitter2->SetPosition(TailleOvcSplit2);

        if (Edit1->maxLength() <= 0 || Edit1->maxLength() == 32767)
            Edit1->setMaxLength(30);
        const QFontMetrics mesure(Pb_0->font());
        const QRect champ(Ga, Ha, mesure.horizontalAdvance(QLatin1Char('L')) * (Edit1->maxLength() + 3),
                          mesure.boundingRect(QStringLiteral("Lj")).height() + 9);
        Edit1->setGeometry(champ);
        Memo1->setGeometry(champ);
        const qint32 haut = Ha + champ.height() + 10;
        lb_Choix->setGeometry(Ga, haut, Wi - Ga, He - haut);
        PeutRedessiner = true;
    }
}

void TFoPrinc::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (x() == -9000)
        move(0, 0);
    MAJPopupInfo();
    const qint32 lignes = Mo_Titre->document()->blockCount();
    const qint32 hauteurPolice = -QFontMetrics(Mo_Titre->font()).height();
    Mo_Titre->setVerticalScrollBarPolicy(Mo_Titre->height() > 0 &&
                                                 Mo_Titre->height() < lignes * qAbs(hauteurPolice - 3) * 1.1
                                             ? Qt::ScrollBarAlwaysOn
                                             : Qt::ScrollBarAlwaysOff);
}

void TFoPrinc::NbEnter()
{
    QStackedWidget* nb = NouvelAffichage ? Nb2 : Nb;
    try {
        switch (nb->currentIndex()) {
        case PageQuali: {
            QWidget* grille = NouvelAffichage ? SaisieQuali2 : SaisieQuali;
            if (grille->isVisible())
                grille->setFocus();
            break;
        }
        case PageTableau:
            (NouvelAffichage ? SaisieTableau2 : SaisieTableau1)->setFocus();
            break;
        case PageTexte: {
            QWidget* memo = NouvelAffichage ? static_cast<QWidget*>(Memo2) : Memo1;
            QWidget* masque = NouvelAffichage ? MaskEdit2 : MaskEdit1;
            QWidget* edit = NouvelAffichage ? Edit2 : Edit1;
            QWidget* champ = memo->isVisible() ? memo : masque->isVisible() ? masque : edit;
            champ->setFocus();
            ChampReponse::SelectionneTout(champ);
            break;
        }
        default:
            break;
        }
    } catch (...) {
    }
}

void TFoPrinc::AfficheTitre(TStringList& T)
{
    RemplaceReponsesTitre(T);
    QStringList lignes;
    for (int i = 0; i < T.Count(); ++i)
        lignes << T[i];
    const QString texte = textetitre::TexteRtf(textetitre::Compose(lignes));
    QTextEdit* editeur = NouvelAffichage ? RichEditTitre : Mo_Titre;
    editeur->setPlainText(QString(texte).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void TFoPrinc::RemplaceReponsesTitre(TStringList& Lignes)
{
    RemplaceReponses(FParam.get(), FLaListeDeNode.get(), &Lignes);
}

void TFoPrinc::Sb_AfficheListeQClick()
{
    OvcSplitterListe_Question->GaucheVisibleInvisible(10, 200);
    AppliquePresentation();
    AchangeDeQuestion();
}

void TFoPrinc::VSTDblClick()
{
    QTreeWidgetItem* noeud = VST->currentItem();
    if (OvcSplitterListe_Question->Position() <= 10 || noeud == nullptr)
        return;
    // The answer typed on the question left is taken, as any other move
    // takes it; refused, the entry stays there with its message.
    if (FQuestion >= 1 && FQuestion <= FParam->NBChamps() && !ChangeDeQuestion(true))
        return;
    qint32 n = -1;
    try {
        if (noeud->childCount() > 0) {
            noeud->setExpanded(true);
            noeud = noeud->child(0);
        }
        for (QTreeWidgetItem* i = noeud; i != nullptr; i = VST->itemBelow(i)) {
            n = i->data(0, Qt::UserRole).toInt();
            if (n > 0) {
                if (FParam->DsTableau(n) && i->parent() != nullptr)
                    n = i->parent()->child(0)->data(0, Qt::UserRole).toInt();
                break;
            }
            if (i->childCount() > 0)
                i->setExpanded(true);
        }
        // A table standing beside the previous one starts at the previous
        // table's first question.
        for (;;) {
            TVultarQuestion* q = FParam->GetQuestion(n);
            const int index = IndexObjetDocument(n);
            if (q == nullptr || q->TypeTableau != 1 || index <= 0)
                break;
            const TObjetDV* avant = FLaListeDeNode->GetObjetDV(index - 1);
            if (!DebutTableauJuxtapose(avant))
                break;
            qint32 k = n - 1;
            while (k >= 1 && FParam->GetQuestion(k)->TypeTableau != 1)
                --k;
            if (k < 1)
                break;
            n = k;
        }
    } catch (...) {
    }
    if (n >= 1 && n <= FParam->NBChamps()) {
        FQuestion = n;
        if (!ListQ.contains(n)) {
            ListQ << n;
            ListQTheme << (PanelTheme->isVisible() ? LabelTheme->text() : QString());
        }
        AfficheQ();
    }
}

void TFoPrinc::SurligneNavigation(QLabel* Survolee)
{
    if (PC->currentIndex() == PageTransition)
        return;
    const QList<QPair<QLabel*, QLabel*>> paires = {
        {ImPrem, ImPremOn}, {ImPrec, ImPrecOn}, {ImSuiv, ImSuivOn}, {ImFin, ImFinOn}};
    for (const auto& [simple, surlignee] : paires) {
        const bool survol = Survolee == simple || Survolee == surlignee;
        simple->setVisible(!survol);
        surlignee->setVisible(survol);
    }
}

bool TFoPrinc::ClicNavigation(QObject* Image)
{
    // A picture and its highlighted twin move alike.
    if (Image == ImPrem || Image == ImPremOn)
        SB_PremiereQuestionClick();
    else if (Image == ImPrec || Image == ImPrecOn)
        SB_QuestionPrecClick();
    else if (Image == ImSuiv || Image == ImSuivOn)
        Sb_QuestionSuivClick();
    else if (Image == ImFin || Image == ImFinOn)
        SB_DerniereQuestionClick();
    else
        return false;
    return true;
}

namespace {

// The window's key preview: a key typed in any of its controls meets the
// window's key table first, as the design's form has it, whatever the
// control would make of it (a table's editor leaves Page Up to its grid,
// which scrolls with it).
class ApercuClavierPrinc : public QObject
{
public:
    explicit ApercuClavierPrinc(TFoPrinc& Fenetre) : QObject(&Fenetre), FFenetre(Fenetre)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || FFenetre.Question() < 1)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (w == nullptr || w->window() != &FFenetre)
            return false;
        // A key command that fails is reported and its key swallowed.
        bool traitee = true;
        GardeCommande([&] { traitee = FFenetre.FormKeyDown(static_cast<QKeyEvent*>(event)); });
        return traitee;
    }

private:
    TFoPrinc& FFenetre;
};

} // namespace

void TFoPrinc::InstalleApercuClavier()
{
    new ApercuClavierPrinc(*this);
}

bool TFoPrinc::eventFilter(QObject* watched, QEvent* event)
{
    // Key preview: the window's key table runs before the focused control.
    if (event->type() == QEvent::KeyPress && FQuestion >= 1) {
        // A key command that fails is reported and its key swallowed.
        bool traitee = true;
        GardeCommande([&] { traitee = FormKeyDown(static_cast<QKeyEvent*>(event)); });
        if (traitee)
            return true;
    }
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // A navigation picture moves through the commands' guard like a key.
        bool cliquee = true;
        GardeCommande([&] { cliquee = ClicNavigation(watched); });
        if (cliquee)
            return true;
    }
    if (event->type() == QEvent::MouseMove) {
        auto* image = qobject_cast<QLabel*>(watched);
        const bool imageNavigation = image != nullptr && image != PaQuest2x && image != ImgFondNumQuest;
        SurligneNavigation(imageNavigation ? image : nullptr);
        // Handled here: the panel under the picture would plain them again.
        return true;
    } else if (event->type() == QEvent::FocusIn && (watched == Nb || watched == Nb2)) {
        NbEnter();
    } else if (event->type() == QEvent::FocusIn && watched == Mo_Titre) {
        Mo_TitreEnter();
    } else if (event->type() == QEvent::Resize) {
        // The question's pictures follow the areas they fill or dock in.
        if (watched == Pa_Img || watched == Panel6)
            PlaceImageCote(static_cast<QFrame*>(watched));
        else if (watched == Nb && ImBackGround != nullptr)
            ImBackGround->setGeometry(Nb->rect());
        else if (watched == Nb2 && ImBackGroundGra != nullptr)
            ImBackGroundGra->setGeometry(Nb2->rect());
    }
    return QMainWindow::eventFilter(watched, event);
}

void TFoPrinc::FormDblClick()
{
    move(qMax(0, x()), qMax(0, y()));
}

void TFoPrinc::mouseDoubleClickEvent(QMouseEvent* event)
{
    QMainWindow::mouseDoubleClickEvent(event);
    FormDblClick();
}

void TFoPrinc::Graphique1Execute()
{
    PanelModele->setVisible(PossibiliteChangerModele);
    Action(QStringLiteral("Graphique1"))->setChecked(true);
    Action(QStringLiteral("Classique1"))->setChecked(false);
    NouvelAffichage = true;
    OvcSplitter2->hide();
    PanelNouvelleInterface->show();
    PlaceBlocInformation();
    const QString texte = Edit1->text();
    const QString masque = MaskEdit1->text();
    if (FQuestion >= 1)
        AfficheQ();
    Edit2->setText(texte);
    // Read back through the mask: the classic field has none, and its
    // text (empty, say) would leave the masked field without its places.
    MaskEdit2->setText(masque);
    MaskEdit2->SetTexte(MaskEdit2->Texte());
    ReselectionneReponse();
}

void TFoPrinc::ReselectionneReponse()
{
    // The texts carried from the other display were set after the question
    // selected its answer: selected again, a resumed or revisited answer is
    // replaced by what is typed, not refused as a character too many.
    if (FQuestion >= 1 && PC->currentIndex() == PageSaisie)
        NbEnter();
}

void TFoPrinc::Classique1Execute()
{
    PanelModele->hide();
    Action(QStringLiteral("Classique1"))->setChecked(true);
    Action(QStringLiteral("Graphique1"))->setChecked(false);
    NouvelAffichage = false;
    OvcSplitter2->show();
    PanelNouvelleInterface->hide();
    PlaceBlocInformation();
    const QString texte = Edit2->text();
    const QString masque = MaskEdit2->text();
    if (FQuestion >= 1)
        AfficheQ();
    Edit1->setText(texte);
    MaskEdit1->setText(masque);
    ReselectionneReponse();
}
