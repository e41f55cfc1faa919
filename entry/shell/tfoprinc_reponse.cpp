// The answer area of the current question: the page of the answer
// notebooks and the widget that takes the answer, in both presentations.
#include "entry/shell/tfoprinc.h"

#include "entry/shell/presentationetude.h"
#include "entry/shell/tmarlovcsplitter.h"

#include "base/datetimefunctions.h"
#include "base/numberfunctions.h"
#include "base/textfunctions.h"
#include "entry/options/reglesreponse.h"
#include "entry/options/requetetabledb.h"
#include "entry/screens/champreponse.h"
#include "entry/screens/listereponses.h"
#include "entry/screens/tmaskedit.h"
#include "entry/screens/tsaisiequali.h"
#include "entry/screens/tsaisietableauav.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/randomgenerator.h"
#include "platform/tdatetime.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "questionnaire/tstxheure.h"
#include "questionnaire/tstxquali.h"
#include "questionnaire/tstxquanti.h"
#include "questionnaire/tstxquestionp.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarheure.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultarssquest.h"
#include "questionnaire/tvultartexte.h"
#include "questionnaire/tvultarvarclef.h"
#include "respondents/tvultarsaisie.h"
#include "survey/document/tldvnode.h"
#include "survey/model/libellesreponsesvultar.h"
#include "survey/model/tobjetdv.h"
#include "survey/model/tobjetdvbase.h"
#include "survey/questions/tdvdate.h"
#include "survey/questions/tdvquali.h"
#include "survey/questions/tdvquanti.h"
#include "survey/questions/tdvtexte.h"

#include <array>

#include <memory>
#include <QBoxLayout>
#include <QStatusBar>
#include <QFile>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QTableWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTextEdit>

#include <cmath>
#include <tuple>

namespace {

// Builds the answer widgets of both displays once, then shows each question in them. AfficheR
// resets the widgets and picks a page by the kind of question, leaving numbers, dates, times and
// texts to AfficheChampsOuverts. The notebooks Nb and Nb2 are switched to the same page together,
// and NouvelAffichage decides which one takes the focus. A preset or an answer function of the
// document can answer a question and move the entry on by itself; the display in progress is then
// dropped by an early return, so that it does not draw over what the move has shown.
template <class W> W* NommeReponse(W* w, const char* nom)
{
    w->setObjectName(QString::fromLatin1(nom));
    return w;
}

QString SMotChoix()
{
    return QStringLiteral("@CHOIX");
}


// The right button on an answer list or an answer notebook moves on.
class FiltreSourisReponse : public QObject
{
public:
    // Parented to the window, so Qt deletes the filter with it and nobody else has to own it.
    FiltreSourisReponse(TFoPrinc& fenetre) : QObject(&fenetre), FFenetre(fenetre) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only the press counts, and only once a question is in hand (number 1 or above).
        // Returning true swallows it, so the list under the pointer does not react to the same
        // click.
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton && FFenetre.Question() >= 1) {
            GardeCommande([this] { FFenetre.Sb_QuestionSuivClick(); });
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TFoPrinc& FFenetre;
};

} // namespace

void TFoPrinc::CreeComposantsReponse()
{
    QWidget* texte = Nb->widget(PageTexte);
    QWidget* texte2 = Nb2->widget(PageTexte);
    MemoSa1 = NommeReponse(new QPlainTextEdit(texte), "MemoSa1");
    MemoSa2 = NommeReponse(new QPlainTextEdit(texte2), "MemoSa2");
    lb_Choix2 = NommeReponse(new QListWidget(texte2), "lb_Choix2");
    LaUnit = NommeReponse(new QLabel(texte), "LaUnit");
    LaUnit2 = NommeReponse(new QLabel(texte2), "LaUnit2");
    PanelNum = NommeReponse(new QFrame(texte2), "PanelNum");
    sbMoins = NommeReponse(new QPushButton(QStringLiteral("-"), PanelNum), "sbMoins");
    sbVirg = NommeReponse(new QPushButton(QStringLiteral(","), PanelNum), "sbVirg");
    sbVirg->move(40, 0);
    Panel5 = NommeReponse(new QFrame(Panel3), "Panel5");
    sb_JoueVideo = NommeReponse(new QPushButton(QStringLiteral("F3"), Panel9), "sb_JoueVideo");
    sb_JoueVideo->setToolTip(QStringLiteral("Afficher la vidéo associée"));
    sb_AfficheBitMap = NommeReponse(new QPushButton(QStringLiteral("F4"), Panel9), "sb_AfficheBitMap");
    sb_AfficheBitMap->setToolTip(QStringLiteral("Afficher l'image associée"));
    sb_JoueSon = NommeReponse(new QPushButton(QStringLiteral("F5"), Panel9), "sb_JoueSon");
    sb_JoueSon->setToolTip(QStringLiteral("Lecture du fichier son (F5)"));
    sb_AfficheTexte = NommeReponse(new QPushButton(QStringLiteral("F6"), Panel9), "sb_AfficheTexte");
    sb_AfficheTexte->setToolTip(QStringLiteral("Afficher le texte associé"));
    for (QPushButton* b : {sb_JoueVideo, sb_AfficheBitMap, sb_JoueSon, sb_AfficheTexte}) {
        if (Panel9->layout() != nullptr)
            Panel9->layout()->addWidget(b);
        b->hide();
    }
    // The window's status bar: the operator always sees which respondent is
    // in hand.
    PaBasGauche = NommeReponse(new QLabel(this), "PaBasGauche");
    // Cut rather than widening the window, as the hint beside it.
    PaBasGauche->setMinimumWidth(1);
    statusBar()->addWidget(PaBasGauche);
    // These start hidden because a page holds several fields for one answer; the display of each
    // question shows just the one it needs.
    for (QWidget* w : std::initializer_list<QWidget*>{MemoSa1, MemoSa2, lb_Choix2, LaUnit, LaUnit2, PanelNum})
        w->hide();
    // The theme banner stands above the question in both displays, not in
    // the classic title alone.
    if (QWidget* droite = OvcSplitter2->parentWidget(); droite != nullptr) {
        if (auto* mise = qobject_cast<QBoxLayout*>(droite->layout())) {
            // The banner leaves its old layout before it changes parent, then goes in at index 0,
            // above everything else. The explicit hide keeps it from appearing with its new parent
            // before a theme has to be shown.
            if (QLayout* avant = PanelTheme->parentWidget()->layout())
                avant->removeWidget(PanelTheme);
            PanelTheme->setParent(droite);
            mise->insertWidget(0, PanelTheme);
            PanelTheme->hide();
        }
    }
    CreeComposantsTableDB();
    CreeComposantsJauge();
    // With sorting on, the ready-made answers added later appear in alphabetical order, whatever
    // their order in the file.
    lb_Choix->setSortingEnabled(true);
    lb_Choix2->setSortingEnabled(true);
    SaisieQuali->OnSaisie = [this] { SaisieQualiSaisie(); };
    SaisieQuali2->OnSaisie = [this] { SaisieQualiSaisie(); };
    SaisieQuali->OnEnrichi = [this] { SaisieQualiEnrichi(); };
    SaisieQuali2->OnEnrichi = [this] { SaisieQualiEnrichi(); };
    connect(lb_Choix, &QListWidget::itemDoubleClicked, this, Garde([this] { lb_ChoixDblClick(); }));
    connect(lb_Choix2, &QListWidget::itemDoubleClicked, this, Garde([this] { lb_ChoixDblClick(); }));
    CreeComposantsTransition();
    connect(TrBtn, &QPushButton::clicked, this, Garde([this] { TrBtnClick(); }));
    // The window is in its own list: its events go through the same eventFilter as those of the
    // fields.
    for (QObject* o : std::initializer_list<QObject*>{Edit1, Edit2, Memo1, Memo2, MaskEdit1, MaskEdit2, MemoSa1,
                                                      MemoSa2, SaisieQuali, SaisieQuali2, lb_Choix, lb_Choix2, this})
        o->installEventFilter(this);
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{Edit1, Edit2, MaskEdit1, MaskEdit2})
        ChampReponse::BipSurRefus(e);
    for (QPlainTextEdit* m : {Memo1, Memo2, MemoSa1, MemoSa2})
        ChampReponse::BipSurRefus(m);
    // A scroll area receives its mouse events on its viewport, so the filter is set there for the
    // grids and tables; set on the widgets themselves it would miss the clicks on the cells.
    auto* souris = new FiltreSourisReponse(*this);
    for (QObject* o : std::initializer_list<QObject*>{SaisieQuali->viewport(), SaisieQuali2->viewport(),
                                                      SaisieTableau1->viewport(), SaisieTableau2->viewport(), Nb, Nb2})
        o->installEventFilter(souris);
}

// Shows question FQuestion. After the reset the choices are tried in a fixed order and the first
// that fits wins: what AfficheReponse or AfficheTransition takes on, an image map, the database
// table, the gauge, the answer grid, the table, the sub-questionnaire, and last the open fields. A
// missing question returns right after the reset, with the fields hidden.
void TFoPrinc::AfficheR()
{
    PanelFiches->hide();
    ComboFiches->clear();
    LesInfoQuestAccessibles.clear();
    AfficheRSignaletique();
    AfficheRCacher();
    for (QWidget* w : std::initializer_list<QWidget*>{Edit1, Memo1, MaskEdit1, Edit2, Memo2, MaskEdit2, MemoSa1,
                                                      MemoSa2, lb_Choix, lb_Choix2, PanelNum, LaUnit, LaUnit2}) {
        w->hide();
        // Read-only is set by AfficheChampsOuverts for calculated questions and for those the
        // document protects. Left on, it would block typing in the next question that uses the
        // same field.
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setReadOnly(false);
        if (auto* m = qobject_cast<QPlainTextEdit*>(w))
            m->setReadOnly(false);
    }
    // The title keeps at most a third of the classic page.
    TailleOvcSplit2 = TPresentationEtude::TailleTitreLimitee(TailleOvcSplit2, OvcSplitter2->height());
    OvcSplitter2->SetPosition(TailleOvcSplit2);
    const qint32 n = NoQuestionDocument(FQuestion);
    // The document's copy of the question is made for this display only.
    const std::unique_ptr<TVultarQuestion> copieDocument(
        FLaListeDeNode ? FLaListeDeNode->GetVultarQuestionParNo(n) : nullptr);
    TVultarQuestion* Q = FParam->GetQuestion(FQuestion);
    // Without a document, or when it has no such question, the questionnaire's own question stands
    // in, so qd is never null once Q has passed the test below.
    TVultarQuestion* qd = copieDocument ? copieDocument.get() : Q;
    if (Q == nullptr)
        return;
    const TStxQuestionP* qp = Q->VoirQuestion();
    if (Nb->currentIndex() != 2)
        Panel5->show();
    if (FCorrection)
        AfficheIndividuEnCours();
    PaBasDroite->setText(Q->Information2());

    const TStringList& titre = Q->GetTitre();
    const QString premiere = titre.Count() > 0 ? titre[0] : QString();
    // A first title line that is exactly "{ind}", in capitals or not, fills the question with the
    // count of stored respondents plus one: with 41 stored, it receives 42. A question already
    // answered keeps its answer.
    if (premiere.compare(QStringLiteral("{ind}"), Qt::CaseInsensitive) == 0 && !Q->Repondu)
        Q->SetString(QString::number(FSaisie->NbIndividus() + 1));
    if (dynamic_cast<TvultarTexte*>(Q) != nullptr)
        AfficherRTexte();

    // Shows the window and focuses the answer widget of the page shown.
    const auto termine = [this] {
        // An error while showing or focusing is dropped so that the banners are still adjusted and
        // the titles still scrolled back to their top.
        try {
            show();
            if (PC->currentIndex() != PageSaisie)
                return;
            QStackedWidget* nb = NouvelAffichage ? Nb2 : Nb;
            nb->setFocus();
            if (nb->currentIndex() == PageQuali) {
                TSaisieQuali* grille = NouvelAffichage ? SaisieQuali2 : SaisieQuali;
                if (grille->isVisible())
                    grille->setFocus();
            } else if (nb->currentIndex() == PageTableau) {
                FocusTableau();
            } else if (nb->currentIndex() == PageSsQuestionnaire) {
                if (QTableWidget* g = NouvelAffichage ? SgSsQ2 : SgSsQ)
                    g->setFocus();
            } else if (nb->currentIndex() == PageTexte) {
                // A named array: the arrays behind braced lists picked by ?: end
                // with the condition, before the loop reads them.
                const std::array<QWidget*, 3> boites =
                    NouvelAffichage ? std::array<QWidget*, 3>{Edit2, MemoSa2, MaskEdit2}
                                    : std::array<QWidget*, 3>{Edit1, MemoSa1, MaskEdit1};
                QWidget* champ = nullptr;
                // isVisibleTo asks whether the field would show inside the window, so it does not
                // depend on the window being on screen already. The field found is also the one
                // whose text gets selected, so that typing replaces the old answer.
                for (QWidget* w : boites)
                    if (w->isVisibleTo(this)) {
                        w->setFocus();
                        champ = w;
                    }
                ChampReponse::SelectionneTout(champ);
            }
        } catch (...) {
        }
        AjusteBandeaux();
        try {
            Mo_Titre->moveCursor(QTextCursor::Start);
            RichEditTitre->moveCursor(QTextCursor::Start);
            Mo_Titre->update();
        } catch (...) {
        }
    };
    if (AfficheReponse()) {
        termine();
        return;
    }
    if (AfficheTransition()) {
        // The start button may have been hidden by picture answers before.
        Panel7->show();
        PC->setCurrentIndex(PageTransition);
        TrBtn->setFocus();
        termine();
        return;
    }
    bool ecranSMEP = false;
    // A NoPage of -1 means no such screen. ecranSMEP serves only the page choice below, where the
    // new display stays on PageSaisie all the same, whereas isSMEP outlives this call.
    if (qp != nullptr && qp->NoPage != -1) {
        AfficherSMEP(qp->NoPage);
        isSMEP = true;
        ecranSMEP = true;
    }
    // A question answered on a picture's areas is shown as a web page.
    const qint32 indexCarte = IndexObjetDocument(FQuestion);
    const auto* carte = dynamic_cast<const TDVQuali*>(ElementAffiche(FQuestion));
    if (carte != nullptr && carte->IsMapping())
        GerePageInternet(indexCarte);
    else
        PC->setCurrentIndex(ecranSMEP && !NouvelAffichage ? PageNouvelleSaisie : PageSaisie);
    auto pages = [this](int p) {
        Nb->setCurrentIndex(p);
        Nb2->setCurrentIndex(p);
    };
    auto* quali = dynamic_cast<TvultarQuali*>(Q);
    if (const TStxQuali* sq = Q->VoirQuali(); quali != nullptr && sq != nullptr) {
        const QString carte = sq->FichierMap.trimmed();
        // A map file that is named but absent is ignored, and the question goes on to the ordinary
        // choices below.
        if (!carte.isEmpty() && QFile::exists(carte)) {
            pages(PageImageMap);
            return;
        }
    }
    // The test is made on a copy in capitals without accents, so the keyword is found however it
    // was typed; the title itself is passed on unchanged.
    if (MajusculeSansAccent(premiere).contains(QStringLiteral("@VISUALISERDB("))) {
        AfficheTableDB(premiere);
    } else if (qp != nullptr && qp->Gauje) {
        AfficheJauge(Q);
    } else if (quali != nullptr && Q->TypeTableau != 1) {
        Tableau = false;
        if (FFichierFGE) {
            // A study with its own document filters its answers there; what a
            // title formula left is dropped.
            RepExclu.clear();
            RepOnly.clear();
            const TObjetDV* element = ElementAffiche(FQuestion);
            const auto* base = dynamic_cast<const TObjetDVBase*>(element);
            if (base != nullptr && InheritsFrom(element, QStringLiteral("TDVQuali"))) {
                Affiche = !base->ViewRepNonValide();
                // The function only adds to RepExclu and RepOnly, which is why both were emptied
                // just before, and the grid reads them further down. True means the entry has
                // already moved to another question, so nothing more may be drawn here.
                if (AppliqueFonctionReponses(*base))
                    return;
            }
        }
        // The document writes a label held twice apart ("R3 Oui"): each shows
        // as the questionnaire holds it, as on every other screen.
        const QStringList reponses =
            LibellesAffichesVultar(Q->Getreponses().ToQStringList(), qd->Getreponses().ToQStringList());
        TSaisieQuali* grille = NouvelAffichage ? SaisieQuali2 : SaisieQuali;
        grille->Init(quali, AText, &RepExclu, &RepOnly, Affiche, &reponses);
        pages(PageQuali);
        // Answers count from 1 and rows from 0: with five rows, answer 3 selects row 2, while 0 or
        // 7 falls back on row 0.
        const qint32 v = Q->GetAsInteger();
        // Bounded by the rows of this question, not by the row the grid kept
        // from the previous one.
        for (TSaisieQuali* g : {SaisieQuali, SaisieQuali2})
            if (g->RowCount() > 0)
                g->SetRow(v >= 1 && v <= g->RowCount() ? v - 1 : 0);
    } else if (Q->TypeTableau == 1) {
        // Closed questions with TypeTableau 1 arrive here as well, because the grid branch above
        // leaves them out. On false the display ends at once, without the focus step.
        if (!AfficheTableau())
            return;
    } else if (dynamic_cast<TvultarSsQuest*>(Q) != nullptr) {
        pages(PageSsQuestionnaire);
        RemplitSsQuestionnaire();
    } else if (dynamic_cast<TvultarVarClef*>(Q) == nullptr) {
        if (!AfficheChampsOuverts(Q))
            return;
    }

    termine();
}

// Prepares the text page for a number, date, time, text or calculated question. The type decides
// the field and its length, the fields are placed, the value is written to both displays, then the
// title lines are scanned for presets and ready-made answers. True asks the caller to finish the
// display; false means a date or time preset has filled the field and the caller must stop there.
bool TFoPrinc::AfficheChampsOuverts(TVultarQuestion* Q)
{
    Nb->setCurrentIndex(PageTexte);
    Nb2->setCurrentIndex(PageTexte);
    Tableau = false;
    QLineEdit* edit = NouvelAffichage ? Edit2 : Edit1;
    QWidget* champ = edit;
    // This is the limit a QLineEdit has by default, so a type that sets no length of its own is
    // not cut any shorter.
    qint32 longueur = 32767;
    qint32 lies = 0;
    // -1 stands for no unit. Without this reset PlaceChamps would show the unit of the previous
    // question and keep room for it beside the field.
    FLargeurUnite = -1;
    for (QLineEdit* e : {Edit1, Edit2})
        e->setMaximumWidth(QWIDGETSIZE_MAX);
    if (auto* quanti = dynamic_cast<TvultarQuanti*>(Q)) {
        // A number shown as a scale needs none of the field set-up below; returning true still
        // lets the caller finish the display.
        if (AfficheEchelle(Q))
            return true;
        const auto* element = dynamic_cast<const TDVQuanti*>(ElementAffiche(FQuestion));
        if (element != nullptr) {
            // The document's default goes into the question itself, so the value read further down
            // picks it up. It is used only while the question is empty, which keeps an earlier
            // answer; 0 counts as no default, and an infinite or undefined number is refused.
            if (element->Defaut() != 0 && std::isfinite(element->Defaut()) && FFichierFGE &&
                Q->TexteVide())
                Q->SetString(ReelVersTexteVariant(element->Defaut()));
            for (QLineEdit* e : {Edit1, Edit2})
                e->setReadOnly(element->ReadOnly());
            for (TMaskEdit* e : {MaskEdit1, MaskEdit2})
                e->setReadOnly(element->ReadOnly());
            for (QPlainTextEdit* e : {MemoSa1, MemoSa2})
                e->setReadOnly(element->ReadOnly());
        }
        AfficheClaviers();
        // The two keys follow the range: for a number from 0 to 100 without decimals, neither the
        // minus nor the comma can be pressed.
        sbMoins->setEnabled(quanti->Min < 0);
        sbVirg->setEnabled(quanti->Decimal > 0);
        if (const TStxQuanti* sq = Q->VoirQuanti(); sq != nullptr && !sq->Unite.isEmpty()) {
            for (QLabel* u : {LaUnit, LaUnit2, LaUnit3}) {
                u->setText(sq->Unite);
                u->adjustSize();
            }
            FLargeurUnite = LaUnit->width();
            LaUnit2->resize(FLargeurUnite, LaUnit2->height());
            // Centres the unit on its field, which needs the height that adjustSize has just given
            // it: a label 16 high beside a field 30 high at y 20 goes to y 27.
            LaUnit->move(LaUnit->x(), Edit1->y() + (Edit1->height() - LaUnit->height()) / 2);
            LaUnit2->move(LaUnit2->x(), Edit2->y() + (Edit2->height() - LaUnit2->height()) / 2);
        }
        longueur = LongueurChampNumerique(quanti->Min, quanti->max, quanti->Decimal);
        MaskEdit2->setMaxLength(longueur);
    } else if (dynamic_cast<TvultarDate*>(Q) != nullptr) {
        // Ten characters are what the mask holds once filled: two digits, a slash, two digits, a
        // slash and four digits. The time below reaches its eight in the same way.
        longueur = 10;
        MaskEdit2->SetEditMask(QStringLiteral("00/00/0000;1; "));
        Q->regroupe = 5;
    } else if (dynamic_cast<TvultarHeure*>(Q) != nullptr) {
        longueur = 8;
        MaskEdit2->SetEditMask(QStringLiteral("00:00:00;1; "));
    } else if (auto* texte = dynamic_cast<TvultarTexte*>(Q)) {
        longueur = texte->Champ;
        // Linked texts that follow directly share this screen. With fields of 60, 60 and 30
        // characters, the last two being links, longueur reaches 150 and lies 2. The first
        // question that is not a linked text ends the run.
        for (qint32 k = FQuestion + 1;; ++k) {
            auto* t = dynamic_cast<TvultarTexte*>(FParam->GetQuestion(k));
            if (t == nullptr || !t->isLink())
                break;
            longueur += t->Champ;
            ++lies;
        }
        if (longueur < 81)
            AfficheClaviers();
        if (longueur >= 81) {
            champ = NouvelAffichage ? MemoSa2 : MemoSa1;
            // A text of 81 characters or more moves from the line field to the memo. The length is
            // left in the Tag property because PlaceChamps works out the number of memo lines from
            // it.
            MemoSa1->setProperty("Tag", longueur);
            MemoSa2->setProperty("Tag", longueur);
        }
    } else if (dynamic_cast<TvultarCalcul*>(Q) != nullptr) {
        longueur = 10;
        // The value of a calculated question is displayed but cannot be typed over; AfficheR lifts
        // this again before the next display.
        edit->setReadOnly(true);
        edit->resize(100, edit->height());
    } else {
        champ = nullptr;
    }
    // This has to come before PlaceChamps, which takes the field width from maxLength, and before
    // setText, which cuts a value longer than the limit: with the previous question's limit still
    // in place, the answer could be shown shortened.
    for (QLineEdit* e : {Edit1, Edit2})
        e->setMaxLength(longueur);
    for (QPlainTextEdit* m : {MemoSa1, MemoSa2})
        ChampReponse::LimiteMemo(m, champ == MemoSa1 || champ == MemoSa2 ? longueur : 0);
    if (champ != nullptr)
        champ->show();
    PlaceChamps();

    // Values: a screen of linked texts shows the answers joined.
    QString valeur = Q->GetAsString();
    // The count comes from the run of linked texts found above, so each of these questions is
    // known to exist and needs no null test.
    for (qint32 k = 1; k <= lies; ++k)
        valeur += FParam->GetQuestion(FQuestion + k)->GetAsString();
    Edit1->setText(valeur);
    Edit2->setText(valeur);
    MemoSa1->setPlainText(valeur);
    MemoSa2->setPlainText(valeur);
    MaskEdit2->SetTexte(valeur);

    // The title lines: a list of ready-made answers ends the scan; every
    // other line applies the presets of the question's type.
    const TStringList& titre = Q->GetTitre();
    const TObjetDV* element = ElementAffiche(FQuestion);
    // Presets are applied from inside this loop, so a question without any title line gets none.
    // The first line holding @CHOIX fills the lists and ends the scan, and the lines after it are
    // not read.
    for (qint32 i = 0; i < titre.Count(); ++i) {
        const qint32 p = qint32(titre[i].indexOf(SMotChoix()));
        if (p < 0) {
            if (auto* date = dynamic_cast<const TDVDate*>(element); date != nullptr && dynamic_cast<TvultarDate*>(Q)) {
                // The document's format becomes the code that DateTimeVersTexte expects; a format
                // without a case of its own keeps 4.
                qint32 code = 4;
                switch (date->FormatDeDate()) {
                case TTypeFormatDate::tdJJMMAAAA: code = 1; break;
                case TTypeFormatDate::tdJJMM: code = 3; break;
                case TTypeFormatDate::tdMMAA: code = 2; break;
                default: break;
                }
                // The system date takes precedence over the default date tested below. It is
                // confirmed without the operator only when the document hides the question at
                // entry, whereas a default date is confirmed at once in either case.
                if (date->DateSystem()) {
                    const QString jour = DateTimeVersTexte(DateTimeToDouble(Clock::Current().Now()), code);
                    Edit1->setText(jour);
                    Edit2->setText(jour);
                    if (!date->VisibleSaisie())
                        Sb_QuestionSuivClick();
                    return false;
                }
                if (date->Defaut() != 0) {
                    const QString defaut = DateTimeVersTexte(date->Defaut(), code);
                    Edit1->setText(defaut);
                    Edit2->setText(defaut);
                    Sb_QuestionSuivClick();
                    return false;
                }
            }
            auto* heure = dynamic_cast<TvultarHeure*>(Q);
            const TStxHeure* sh = Q->VoirHeure();
            if (heure != nullptr && sh != nullptr && sh->HrSys) {
                QStringList parties = Clock::Current().Now().time().toString(QStringLiteral("HH:mm:ss")).split(
                    QLatin1Char(':'));
                // Format 2 drops the last part and Format 3 the first: 14:05:09 becomes 14:05 or
                // 05:09. Other formats keep all three.
                if (heure->Format == 2)
                    parties = parties.mid(0, 2);
                else if (heure->Format == 3)
                    parties = parties.mid(1);
                Edit1->setText(parties.join(QLatin1Char(':')));
                Edit2->setText(parties.join(QLatin1Char(':')));
                if (element != nullptr && !element->VisibleSaisie()) {
                    // Hidden at entry, the time is validated as a date is:
                    // nothing else would move the entry on.
                    Sb_QuestionSuivClick();
                    return false;
                }
                // The scan goes on only in a study with its own document whose element is a
                // TDVHeure; otherwise the time just written ends the display.
                if (!FFichierFGE || !InheritsFrom(element, QStringLiteral("TDVHeure")))
                    return false;
            }
            // When the text preset returns true the scan stops, but the method still returns true,
            // so unlike a date or time preset the caller finishes the display as usual.
            if (auto* texte = dynamic_cast<const TDVTexte*>(element);
                texte != nullptr && dynamic_cast<TvultarTexte*>(Q) != nullptr && PresetTexteDocument(Q, *texte))
                break;
            continue;
        }
        Memo1->hide();
        Memo2->hide();
        Edit1->show();
        Edit2->show();
        const QString r = titre[i].mid(p + SMotChoix().size());
        // The file name is the questionnaire's name without its extension, followed by the
        // question number on four digits. For question 12 of a study named etude, a line that
        // refers to question 3 reads etude0012.P07 when that question holds 7, and a line without
        // a reference reads etude0012.P000.
        const QString base = ChangeFileExt(FParam->Nom(), QString()) + QStringLiteral("%1").arg(FQuestion, 4, 10, QLatin1Char('0'));
        QString fichier, options;
        if (r.startsWith(QLatin1Char('Q'))) {
            qint32 k = 1;
            // The digits after Q form the source number and the rest is left for the options. With
            // no digit at all the conversion fails, and the line is reported like one naming an
            // unknown question.
            while (k < r.size() && r.at(k).isDigit())
                ++k;
            bool ok = false;
            const qint32 source = r.mid(1, k - 1).toInt(&ok);
            TVultarQuestion* qs = ok ? FParam->GetQuestion(source) : nullptr;
            if (qs == nullptr) {
                LeMessageParle(QStringLiteral("Erreur dans le numéro de la question"),
                               QStringLiteral("Saisie pour Vultar 7"), MB_OK);
            } else {
                fichier = base + QStringLiteral(".P") + QStringLiteral("%1").arg(qs->GetAsInteger(), 2, 10, QLatin1Char('0'));
                options = r.mid(k);
            }
        } else if (FQuestion >= 1 && FQuestion <= FParam->NBChamps()) {
            fichier = base + QStringLiteral(".P000");
            options = r;
        }
        const TOptionsChoix o = LitOptionsChoix(options);
        ChoixAjoute = o.Ajoute;
        ChoixUnique = o.Unique;
        ChoixMarque = o.Marque;
        ChoixSauve = fichier;
        // Read once for both lists: a refusal is said once.
        const QStringList choix = LitListeReponses(fichier);
        for (QListWidget* l : {lb_Choix, lb_Choix2}) {
            l->clear();
            l->addItems(choix);
            l->show();
        }
        // Comes after PlaceChamps and replaces the place it gave the lists with one measured on
        // each notebook.
        PlaceListesChoix();
        break;
    }
    return true;
}

// Applies the answer function the document attaches to the question. A single one runs, the first
// set in the order FctOnly, FctExclude, FctConc, FctAlea. The first two merely leave a list of
// labels for the grid to filter on; the other two write answers into the question. True is
// returned only when the question has been answered and passed, and the caller must then stop
// drawing.
bool TFoPrinc::AppliqueFonctionReponses(const TObjetDVBase& Element)
{
    const bool only = Element.FctOnly();
    const bool exclude = !only && Element.FctExclude();
    const bool conc = !only && !exclude && Element.FctConc();
    const bool alea = !only && !exclude && !conc && Element.FctAlea();
    if (!only && !exclude && !conc && !alea)
        return false;
    // The labels given to the source questions, gathered once each.
    QStringList& cible = exclude ? RepExclu : RepOnly;
    // The document numbers its source questions from 0, hence the + 1. Sources that are missing or
    // not closed questions are skipped.
    for (const qint32 entree : Element.FctQuestions()) {
        TVultarQuestion* source =
            alea ? FParam->GetQuestion(entree + 1) : FParam->GetQuestionLien(entree + 1);
        auto* quali = dynamic_cast<TvultarQuali*>(source);
        if (quali == nullptr)
            continue;
        const TStringList& libelles = quali->Getreponses();
        for (qint32 i = 0; i < qint32(quali->LeNbRep); ++i) {
            const qint32 code = quali->rep[size_t(i)];
            // Codes count from 1, so code 1 is the label at index 0. A code outside the list is
            // ignored, and a label given to several sources is kept once.
            if (code >= 1 && code <= libelles.Count() && !cible.contains(libelles[code - 1]))
                cible << libelles[code - 1];
        }
    }
    if (!conc && !alea)
        return false;

    auto* q2 = dynamic_cast<TvultarQuali*>(FParam->GetQuestion(FQuestion));
    if (q2 == nullptr)
        return false;
    const QStringList labels = q2->Getreponses().ToQStringList();
    const auto ajoute = [&](const QString& libelle) {
        // Answers are matched by label because the same one may have another code in the source
        // question: a label coded 3 there but listed first here is stored as 1. A label unknown
        // here is dropped and takes up no place.
        const qint32 p = qint32(labels.indexOf(libelle));
        if (p >= 0) {
            q2->rep[size_t(q2->LeNbRep)] = quint8(p + 1);
            ++q2->LeNbRep;
        }
    };
    if (conc) {
        q2->LeNbRep = 0;
        // Every pass removes a label from RepOnly, so the loop ends even when none of them exists
        // in this question; NbrRep bounds how many are stored.
        while (q2->LeNbRep < q2->NbrRep && !RepOnly.isEmpty())
            ajoute(RepOnly.takeFirst());
        q2->TypeRep = q2->LeNbRep;
    } else {
        // Answers drawn before stay while every one is still offered.
        bool tire = q2->Fnc || q2->GetNSP();
        for (qint32 i = 0; i < qint32(q2->LeNbRep) && !tire; ++i) {
            const qint32 code = q2->rep[size_t(i)];
            tire = code < 1 || code > labels.size() || !RepOnly.contains(labels[code - 1]);
        }
        if (tire) {
            q2->LeNbRep = 0;
            // Each label drawn leaves the list, so it cannot come out twice. The draw stops at the
            // first limit reached: with 3 to draw, 5 allowed and 2 offered, both known here, two
            // answers are stored.
            while (q2->LeNbRep < Element.NbRepToAlea() && q2->LeNbRep < q2->NbrRep && !RepOnly.isEmpty())
                ajoute(RepOnly.takeAt(Random(qint32(RepOnly.size()))));
            q2->TypeRep = q2->LeNbRep;
            q2->Setnc(false);
            q2->Repondu = true;
        }
    }
    // RepOnly served as the source of the answers; left filled, it would also filter the grid.
    // With StopOnQuestion the computed answers stay on screen, because false lets the caller go on
    // and draw them.
    RepOnly.clear();
    if (Element.StopOnQuestion())
        return false;
    // Answered by the document, the question is passed in the direction of
    // the last move; the fields on screen belong to the question before and
    // must not overwrite that answer.
    ContinueNoSave = true;
    if (FCorrection)
        AvanceQ ? CorrectionSuiv() : CorrectionPrec();
    else if (AvanceQ)
        QuestSuiv(true);
    else
        QuestPrec(true);
    return true;
}

// Sizes and places the open fields of both displays from the font and the notebook width. It reads
// maxLength, FLargeurUnite and the Tag of MemoSa1, so AfficheChampsOuverts has to set all three
// before calling it.
void TFoPrinc::PlaceChamps()
{
    const QFontMetrics mesure(Pb_0->font());
    const qint32 hauteur = mesure.boundingRect(QStringLiteral("Lj")).height() + 9;
    // The new display first, then the classic one, as each has its own set.
    struct Jeu
    {
        QStackedWidget* nb;
        QLineEdit* edit;
        QPlainTextEdit* memo;
        TMaskEdit* masque;
        QListWidget* liste;
        QLabel* unite;
    };
    for (const Jeu& j : {Jeu{Nb2, Edit2, Memo2, MaskEdit2, lb_Choix2, LaUnit2},
                         Jeu{Nb, Edit1, Memo1, MaskEdit1, lb_Choix, LaUnit}}) {
        // Leaves room for 30 letters beyond the limit: with an L 7 pixels wide, a limit of 10
        // gives 280 pixels.
        qint32 w = mesure.horizontalAdvance(QLatin1Char('L')) * (j.edit->maxLength() + 30);
        if (w < 2)
            w = 200;
        const qint32 largeurNb = j.nb->width();
        QRect r = j.edit->geometry();
        if (w < largeurNb - 40) {
            if (FLargeurUnite < 0) {
                r.setSize(QSize(w, hauteur));
            } else {
                j.unite->show();
                // The field gives up the unit's width only when both do not fit. In a notebook 400
                // wide with a unit of 50, a field of 300 keeps its width, while one of 350 shrinks
                // to 300.
                r.setSize(QSize(w < largeurNb - FLargeurUnite - 20 ? w : w - FLargeurUnite, hauteur));
            }
        } else {
            // A field too wide for the notebook keeps the place the layout
            // gives every field: moved, it would stay moved for the questions
            // after it, and a question shown again would not be where it was.
            const qint32 largeur = largeurNb >= 50
                                       ? largeurNb - 40
                                       : (screen() != nullptr ? screen()->geometry().width() : 0) - 60;
            r = QRect(r.left(), r.top(), largeur, hauteur);
        }
        j.edit->setGeometry(r);
        j.memo->setGeometry(r);
        j.masque->setGeometry(r);
        // The list starts 10 pixels under the field; qMax keeps its size from turning negative
        // when the field already lies beyond the limits.
        const qint32 hautListe = r.top() + r.height() + 10;
        j.liste->setGeometry(r.left(), hautListe, qMax(0, Wi - r.left()), qMax(0, He - hautListe));
    }
    const QFontMetrics grand(Pb_0->font());
    // Rounds up to lines of 80 characters: a length of 81 or 160 gives 2 lines, 161 gives 3.
    const qint32 lignes = (MemoSa1->property("Tag").toInt() + 79) / 80;
    const QRect memo(Edit2->x(), Edit2->y(), grand.horizontalAdvance(QLatin1Char('M')) * 80,
                     lignes * grand.boundingRect(QStringLiteral("Ij")).height());
    MemoSa2->setGeometry(memo);
    MemoSa1->setGeometry(memo);
    // The left margin of the field is repeated as the gap before the unit: a field at x 20, 200
    // wide, ends at 220 and its unit stands at 240.
    LaUnit2->move(2 * Edit2->x() + Edit2->width(), LaUnit2->y());
    LaUnit->move(2 * Edit1->x() + Edit1->width(), LaUnit->y());
}

void TFoPrinc::PlaceListesChoix()
{
    for (const auto& [nb, edit, liste] :
         {std::tuple<QStackedWidget*, QLineEdit*, QListWidget*>{Nb, Edit1, lb_Choix},
          std::tuple<QStackedWidget*, QLineEdit*, QListWidget*>{Nb2, Edit2, lb_Choix2}}) {
        const qint32 gauche = edit->x();
        // QRect::bottom() is the last row inside the rectangle, hence the + 1 before the gap of
        // 10: a field at y 30, 25 high, has its bottom at 54 and the list starts at 65.
        const qint32 haut = edit->geometry().bottom() + 1 + 10;
        liste->setGeometry(gauche, haut, qMax(0, nb->width() - gauche - 20),
                           qMax(0, nb->height() - haut - 20));
    }
}

// Makes the banners high enough for their wrapped captions. It works from the current label
// widths, which is why the display calls it after showing the window.
void TFoPrinc::AjusteBandeaux()
{
    // Lines a label needs for its caption, each caption line wrapped on the
    // label's width.
    const auto lignes = [](const QLabel& l) {
        const QFontMetrics mesure(l.font());
        const qint32 largeur = qMax(1, l.width());
        qint32 n = 0;
        // The division rounds down and the 1 covers the remainder: 250 pixels of text on a label
        // 100 wide count as 3 lines, and an empty line still counts as 1. The width is at least 1,
        // so a label without any width cannot cause a division by zero.
        for (const QString& ligne : l.text().split(QLatin1Char('\n')))
            n += mesure.horizontalAdvance(ligne) / largeur + 1;
        return n;
    };
    for (const auto& [panneau, label] :
         {std::pair<QFrame*, QLabel*>{Panel10, Label6}, std::pair<QFrame*, QLabel*>{Panel21, Label9},
          std::pair<QFrame*, QLabel*>{Panel22, Label10}}) {
        // Their own visibility, whichever display is shown.
        if (panneau->isHidden())
            continue;
        const qint32 h = QFontMetrics(label->font()).boundingRect(QStringLiteral("Lj")).height();
        const qint32 n = lignes(*label);
        // These panels are only ever made higher here, when the label is too low for its lines;
        // one that is already high enough keeps its height.
        if (label->height() < h * n)
            panneau->setFixedHeight(h * n + 20);
    }
    if (!PanelInfo->isHidden() && MInfo->isHidden()) {
        const qint32 h = QFontMetrics(LabelInfo->font()).boundingRect(QStringLiteral("Lj")).height();
        // Unlike the panels above, this one is resized on every call, so it can also become lower
        // again for a shorter text.
        PanelInfo->setFixedHeight(h * lignes(*LabelInfo) + 33);
    }
}
