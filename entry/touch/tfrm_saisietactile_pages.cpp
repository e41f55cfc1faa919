// The page loop of the touch entry: building a page of controls, checking
// and storing it, routing, and the navigation commands.
#include "entry/touch/tfrm_saisietactile.h"

#include "entry/options/calculsignale.h"
#include "entry/options/rejoueroute.h"
#include "entry/options/toptiondocvultar.h"
#include "entry/touch/habillagetactile.h"
#include "entry/touch/reglestactiles.h"
#include "entry/touch/tclaviervirtuel.h"
#include "entry/touch/tcoche.h"
#include "entry/touch/tctrlsquestion.h"
#include "entry/touch/tctrlsquestiondate.h"
#include "entry/touch/tctrlsquestionedit.h"
#include "entry/touch/tctrlsquestionheure.h"
#include "entry/touch/tctrlsquestionlabel.h"
#include "entry/touch/tctrlsquestionquali.h"
#include "entry/touch/tctrlsquestiontransition.h"
#include "entry/touch/tdlgchxpage.h"
#include "entry/touch/tfrm_tactile_accueil.h"
#include "entry/touch/tstdlgdebut.h"
#include "entry/touch/ttableauctrlsq.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/regionalsettings.h"
#include "platform/winpath.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "respondents/tvultarsaisie.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"
#include "survey/elements/tdvdebtableau.h"
#include "survey/elements/tdvfintableau.h"
#include "survey/elements/tdvsautdepage.h"
#include "survey/elements/tdvsousquestionnairev2.h"
#include "survey/elements/tdvtheme.h"
#include "survey/model/tdvquestionconservee.h"
#include "survey/model/tobjetdvbase.h"
#include "survey/questions/tdvcalcul.h"
#include "survey/questions/tdvdate.h"
#include "survey/questions/tdvheure.h"
#include "survey/questions/tdvquali.h"

#include <cmath>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// The routing of question q; an error in it goes on with the next question.
qint32 QSuivanteSure(TvultarParam& param, qint32 q)
{
    try {
        return param.QSuivante(q);
    } catch (...) {
        // The result may lie past the last question; IndexElementDe then answers -1 and the page
        // being built ends as the last one.
        return q + 1;
    }
}

// AfficheReponses tests date and time controls before calling this, so they keep their own way of
// being refilled whatever class they derive from.
bool EstSaisie(const TCtrlsQuestion* c)
{
    return dynamic_cast<const TCtrlsQuestionEdit*>(c) != nullptr;
}

// A date or time element answered by the clock.
bool EstAutomatique(const TObjetDV* e)
{
    if (auto* d = dynamic_cast<const TDVDate*>(e))
        return d->DateSystem();
    if (auto* h = dynamic_cast<const TDVHeure*>(e))
        return h->HeureSystem();
    return false;
}

} // namespace

// The margins, image names and TabEnCours are taken as they are at the time of the call, so
// TabEnCours has to be set before the context of a table's controls is requested. The callbacks
// capture this form, and a context must not be used after the form is gone.
TContexteCtrls TFrm_SaisieTactile::Contexte()
{
    TContexteCtrls c;
    c.Parent = PMilieu;
    c.LePCG = &LePCG;
    c.ODVul = ODVul;
    c.Clavier = Clavier;
    c.TabEnCours = TabEnCours;
    c.MargeG = MargeG;
    c.MargeH = MargeH;
    c.MargeD = MargeD;
    c.MargeB = MargeB;
    c.ImgCoche = ImgCoche;
    c.ImgDeCoche = ImgDeCoche;
    c.StrImgTexte = StrImgTexte;
    c.StrImgTexteDown = StrImgTexteDown;
    c.ClicCoche = [this](TCoche* b) { Garde([this, b] { ClicCoche(b); }); };
    // The owner of a box is looked up when the event arrives, because LiQuest is rebuilt with each
    // page. A box that no current question holds gives null, and the press or release is then
    // ignored.
    auto trouve = [this](TCoche* b) -> TCtrlsQuestion* {
        for (auto& q : LiQuest)
            if (q->LiCoche.contains(b))
                return q.get();
        return nullptr;
    };
    c.MouseDownCoche = [trouve](TCoche* b) {
        if (TCtrlsQuestion* q = trouve(b))
            q->OnMouseDownCoche(b);
    };
    c.MouseUpCoche = [trouve](TCoche* b) {
        if (TCtrlsQuestion* q = trouve(b))
            q->OnMouseUpCoche(b);
    };
    c.NumeroteQuestion = [this](TCtrlsQuestion* q, QString& t) { return NumeroteQuestion(q, t); };
    c.ChercheImage = [this](QString& nom) { return ChercheImage(nom, RepModele); };
    return c;
}

// Fills LiSautPage, one entry per page. With manual breaks the entries are -1 followed by the
// positions of the breaks, and a page starts one element after its entry: breaks at 4 and 9 give
// -1, 4, 9 and pages starting at 0, 5 and 10. In automatic mode an entry is itself the first
// element of its page.
void TFrm_SaisieTactile::ListeSautsDePage()
{
    LiSautPage.Clear();
    LiSautPage.Add(-1);
    const int n = ListeNode ? ListeNode->Count() : 0;
    bool dansTableau = false;
    // The last element is left out, as it is in the loop of AffichePageTactile.
    for (int s = 0; s < n - 1; ++s) {
        TObjetDV* e = ListeNode->GetObjetDV(s);
        if (auto* sq = dynamic_cast<TDVSousQuestionnaireV2*>(e)) {
            TList2Int paires;
            const int suite = sq->GetListSautDePage(paires);
            // The sub-questionnaire is jumped over as a block, and the pairs it fills in are not
            // used here. The loop's own increment lands on suite. An answer that does not move
            // forward is ignored, so the scan cannot go back and repeat itself.
            if (suite > s)
                s = suite - 1;
            continue;
        }
        if (!LePCG.TaUseSDPageAuto) {
            if (dynamic_cast<TDVSautDePage*>(e))
                LiSautPage.Add(s);
            continue;
        }
        // In automatic mode a table is a single page that starts at its opening element, provided
        // its first question is a closed one; the questions inside get no entry of their own.
        if (dynamic_cast<TDVDebTableau*>(e)) {
            dansTableau = true;
            if (dynamic_cast<TDVQuali*>(ListeNode->ElementMontre(ListeNode->GetObjetDV(s + 1))))
                LiSautPage.Add(s);
        } else if (dynamic_cast<TDVFinTableau*>(e)) {
            // Computed questions get no page, since AffichePageTactile works them out while
            // passing.
            dansTableau = false;
        } else if (dynamic_cast<TObjetDVBase*>(ListeNode->ElementMontre(e)) && !EstCalcul(e) &&
                   !dansTableau) {
            LiSautPage.Add(s);
        }
    }
    // The leading -1 goes only when a real entry follows, so the list is not left empty. If it is
    // the sole entry, AffichePageTactile raises the start from -1 to 0.
    if (LePCG.TaUseSDPageAuto && LiSautPage.Count() > 1)
        LiSautPage.Delete(0);
}

qint32 TFrm_SaisieTactile::PageDeElement(qint32 index) const
{
    // A page starts at its entry in automatic mode, after its page break
    // otherwise; element 0 is on page 0.
    qint32 j = 0;
    // Entries are in ascending order, so the last start not beyond index wins. With the manual
    // entries -1, 4, 9 the pages start at 0, 5 and 10: element 4, the break itself, is on page 0
    // and element 5 on page 1.
    for (int k = 0; k < LiSautPage.Count(); ++k) {
        const qint32 debut = LiSautPage.GetEntier(k) + (LePCG.TaUseSDPageAuto ? 0 : 1);
        if (debut <= index)
            j = k;
    }
    return j;
}

// Brings j into the range of the list but does not set idxSautDePage. Callers set that first,
// because AffichePageTactile reads it to know which page it is building.
qint32 TFrm_SaisieTactile::AffichePageIndex(qint32 j)
{
    j = qBound(0, j, LiSautPage.Count() - 1);
    const qint32 entree = LiSautPage.GetEntier(j);
    // When the page redirects to another one, the inner call sets arrivee first and this line then
    // stores the same returned value again.
    arrivee = AffichePageTactile(LePCG.TaUseSDPageAuto ? entree : entree + 1);
    return arrivee;
}

bool TFrm_SaisieTactile::EstDernierePage() const
{
    return idxSautDePage >= LiSautPage.Count() - 1;
}

// Builds the controls of the page starting at premier and returns the index where the walk
// stopped. The walk ends at a page break, after one question or one table in automatic mode, at
// the end of the route or of the document. A computed or clock-answered question can make it
// return another page's result instead. idxSautDePage must already be the page of premier.
qint32 TFrm_SaisieTactile::AffichePageTactile(qint32 premier)
{
    premier = qMax(0, premier);
    // Records the start of the page. The redirections below remove it again, so that a page passed
    // over leaves no trace and the one finally shown adds its own.
    LiAnnule.Add(premier);
    // The tables go first because they hold plain pointers to controls owned by LiQuest.
    LiTableau.clear();
    LiQuest.clear();
    qint32 y = MargeH;
    AffClavier = false;
    // 0 outside a table, 1 just after its opening, while the heading of answers is still to be
    // built, and 2 while its rows are built.
    qint32 etatTableau = 0;
    bool premiereQuestion = true;
    bool sautRencontre = false;
    DoitSauverSaisie = true;
    TabEnCours = nullptr;
    TTableauCtrlsQ* tableau = nullptr;
    SauteAQuestLN = -1;
    FFinRoute = false;
    bool stop = false;
    qint32 s = premier;
    const qint32 n = ListeNode->Count();
    const bool automatique = LePCG.TaUseSDPageAuto;
    // Kept apart because a redirection changes idxSautDePage, while the comparison needs the page
    // under construction.
    const qint32 pageConstruite = idxSautDePage;

    while (s < n - 1 && !stop) {
        TObjetDV* e = ListeNode->GetObjetDV(s);
        std::unique_ptr<TCtrlsQuestion> item;
        if (EstCalcul(e)) {
            const qint32 q = QuestionDe(e);
            // The value is computed before the route is followed, as the routing may depend on it.
            CalculeEtSignale(*Param, q);
            SuitRoute(*Param);
            qint32 suivante = QSuivanteSure(*Param, q);
            qint32 cible = IndexElementDe(suivante);
            // A computed question the route reaches next is computed on the
            // way, as the main window passes it: the page that holds its
            // element may begin with a question the route passes over.
            QList<qint32> calculees{q};
            // A question already in the list ends the chain, so a route that circles among
            // computed questions cannot loop for ever. The test on QuestionDe ends it when
            // IndexElementDe had to move on to a later question. Example: 5 leads to 6 and 6 to 9,
            // with 5 and 6 computed: 6 is worked out here and cible ends on the element of 9.
            while (cible >= 0 && !calculees.contains(suivante)) {
                const TObjetDV* suite = ListeNode->GetObjetDV(cible);
                if (!EstCalcul(suite) || QuestionDe(suite) != suivante)
                    break;
                calculees << suivante;
                CalculeEtSignale(*Param, suivante);
                SuitRoute(*Param);
                suivante = QSuivanteSure(*Param, suivante);
                cible = IndexElementDe(suivante);
            }
            if (cible < 0) {
                // The route leaves the questionnaire (or goes to a question
                // the document lacks): the page ends here as the last one.
                // Building a page never stores: its answers are still to
                // come, and only a check of the page takes them.
                FFinRoute = true;
                break;
            }
            // A target on the page being built lets the page go on; elsewhere
            // its page is shown instead.
            if (PageDeElement(cible) != pageConstruite || cible < premier) {
                // The controls built so far are dropped, since the call below clears LiQuest
                // before it builds the target page. Nothing of this walk may be used after it,
                // hence the immediate return.
                idxSautDePage = PageDeElement(cible);
                LiAnnule.Delete(LiAnnule.Count() - 1);
                return AffichePageIndex(idxSautDePage);
            }
        } else if (dynamic_cast<TDVDebTableau*>(e) && s + 1 < n &&
                   !dynamic_cast<TDVFinTableau*>(ListeNode->GetObjetDV(s + 1)) &&
                   dynamic_cast<TDVQuali*>(ListeNode->ElementMontre(ListeNode->GetObjetDV(s + 1)))) {
            etatTableau = 1;
            // Set before Contexte() is called on the next line, which copies it.
            TabEnCours = static_cast<TDVDebTableau*>(e);
            auto t = TTableauCtrlsQ::Cree(Contexte(), interQualiTab);
            tableau = t.get();
            LiTableau.push_back(std::move(t));
        } else if (dynamic_cast<TDVFinTableau*>(e) && TabEnCours) {
            etatTableau = 0;
            // A table is followed by one and a half times the usual gap: 20 becomes 30.
            y += qint32(std::lround(EApresRep * 1.5));
            if (automatique) {
                stop = true;
                TabEnCours = nullptr;
                tableau = nullptr;
            }
        } else if (!ListeNode->ElementMontre(e)) {
            // A kept question nothing shows (an identifier, a key): passed
            // over, as the same study converted before its data has no
            // element for it.
        } else if (dynamic_cast<TObjetDVBase*>(e)) {
            const qint32 q = QuestionDe(e);
            // The clock answer is stored as text in the regional formats, short for a date and
            // long for a time, and no control is built for it.
            if (EstAutomatique(ListeNode->ElementMontre(e))) {
                const QDateTime maintenant = CurrentDateTime();
                const RegionalSettings& r = RegionalSettings::Current();
                QString v = dynamic_cast<TDVDate*>(ListeNode->ElementMontre(e))
                                ? r.FormatDateTime(r.ShortDateFormat, maintenant)
                                : r.FormatDateTime(r.LongTimeFormat, maintenant);
                if (TVultarQuestion* tvq = Param->GetQuestion(q))
                    tvq->MetReponse(v);
                // The page is passed over only when nothing else of it shows
                // and there is a page to go to.
                if (PageSansAutreControle(premier, s) && !EstDernierePage()) {
                    ++idxSautDePage;
                    LiAnnule.Delete(LiAnnule.Count() - 1);
                    return AffichePageIndex(idxSautDePage);
                }
            } else if (etatTableau == 1) {
                // The first question of a table is built twice. This pass, in state 1, makes the
                // heading that carries the answers; stepping s back cancels the loop's increment,
                // so the same element returns in state 2 and is built as the first row.
                item = TCtrlsQuestion::CreeCtrlsQuestion(Contexte(), e, Param->GetQuestion(q), 1, q);
                if (tableau)
                    tableau->CQLreponses = item.get();
                etatTableau = 2;
                --s;
            } else {
                // The theme is looked up once per page, from its first question that is built as
                // an ordinary control or a table row.
                if (premiereQuestion) {
                    AfficheTheme(ThemeDe(s));
                    premiereQuestion = false;
                }
                item =
                    TCtrlsQuestion::CreeCtrlsQuestion(Contexte(), e, Param->GetQuestion(q), etatTableau, q);
                // Outside a table, automatic mode shows one question per page; inside, the rows go
                // on until the end of the table.
                if (automatique && etatTableau == 0)
                    stop = true;
                // The table keeps a plain pointer; ownership passes to LiQuest further down.
                if (item && etatTableau > 0 && tableau)
                    tableau->LiQuestion << item.get();
            }
        } else if (!automatique) {
            if (auto* saut = dynamic_cast<TDVSautDePage*>(e)) {
                // A page break right after a computed question that follows
                // another break does not cut the page.
                const bool apresCalcul = s >= 3 && EstCalcul(ListeNode->GetObjetDV(s - 1)) &&
                                         dynamic_cast<TDVSautDePage*>(ListeNode->GetObjetDV(s - 2));
                if (!apresCalcul) {
                    stop = true;
                    // The captions come from this break, and sautRencontre keeps the choice after
                    // the loop from configuring the buttons a second time.
                    ConfigureBoutons(saut, false);
                    sautRencontre = true;
                }
            }
        }
        if (item) {
            // Taken before the move, which leaves item empty.
            TCtrlsQuestion* c = item.get();
            LiQuest.push_back(std::move(item));
            // Done before the first control is positioned, because showing or hiding the
            // information zone lays the form out again.
            if (LiQuest.size() == 1)
                AfficheInfo();
            Clavier->hide();
            // Table rows follow one another without a gap. Outside a table, with MargeH 10, a gap
            // of 20 and heights of 100 and 80, the first control is at 30, the second at 10 + 20 +
            // 100 + 20 = 150, and y ends at 230.
            if (etatTableau == 0)
                y += EApresRep;
            c->Origine.setY(y);
            c->PositionInit();
            y += c->Height;
        }
        ++s;
    }
    OptimisePlacement();
    if (FFinRoute)
        ConfigureBoutons(nullptr, true);
    else if (!sautRencontre) {
        // In automatic mode the page is the last one when the walk stopped beyond the last entry.
        // With entries 2, 5 and 8, the page of 5 stops at 6 and has a next page, while the page of
        // 8 stops at 9 and is the last.
        if (s >= n - 1)
            ConfigureBoutons(nullptr, true);
        else if (automatique)
            ConfigureBoutons(LiSautPage.GetEntier(LiSautPage.Count() - 1) < s
                                 ? nullptr
                                 : (ODVul ? ODVul->SautPageAuto.get() : nullptr),
                             LiSautPage.GetEntier(LiSautPage.Count() - 1) < s);
        else
            ConfigureBoutons(nullptr, true);
    }
    // The order matters: answers to be reset are blanked before they are put back on screen, and
    // the display conditions come last because they read the ticks that AfficheReponses has just
    // restored.
    RAZQuestionsSuivantes();
    AfficheReponses();
    AffichageConditionnel();
    return s;
}

// Tells whether element s is alone on its page, leaving aside computed questions, clock answers
// and elements that show no question. The scan runs from premier to the next page break with
// manual breaks, and up to s in automatic mode.
bool TFrm_SaisieTactile::PageSansAutreControle(qint32 premier, qint32 s) const
{
    const qint32 n = ListeNode->Count();
    for (qint32 k = premier; k < n - 1; ++k) {
        TObjetDV* e = ListeNode->GetObjetDV(k);
        // A break at premier itself does not end the scan.
        if (k > premier && !LePCG.TaUseSDPageAuto && dynamic_cast<TDVSautDePage*>(e))
            break;
        const TObjetDV* montre = ListeNode->ElementMontre(e);
        if (k != s && dynamic_cast<const TObjetDVBase*>(montre) && !EstCalcul(e) && !EstAutomatique(montre))
            return false;
        if (LePCG.TaUseSDPageAuto && k >= s)
            break;
    }
    return true;
}

// A computed question takes two forms: a calculation element, or a kept question whose counterpart
// in Param is a calculation.
bool TFrm_SaisieTactile::EstCalcul(const TObjetDV* e) const
{
    if (dynamic_cast<const TDVCalcul*>(e))
        return true;
    return dynamic_cast<const TDVQuestionConservee*>(e) &&
           dynamic_cast<const TvultarCalcul*>(Param->GetQuestion(QuestionDe(e)));
}

qint32 TFrm_SaisieTactile::QuestionDe(const TObjetDV* e) const
{
    // No element gives 0, which is below the first question number.
    return e ? ListeNode->QuestionDeNoElement(*Param, e->NoVulQuestion()) : 0;
}

qint32 TFrm_SaisieTactile::IndexElementDe(qint32 q) const
{
    // The route counts questions, continuations of a screen included.
    const qint32 nombre = Param->GetNBChamps();
    // A question without an element of its own is represented by the next one that has one: if 7
    // has none and 8 has, 7 gives the index of 8. A number outside 1 to nombre gives -1, which
    // AffichePageTactile takes as the end of the route.
    for (; q >= 1 && q <= nombre; ++q)
        if (const qint32 no = ListeNode->NoElementDeQuestion(*Param, q); no > 0)
            return ListeNode->IndexOfNoVulQuestion(no, nullptr);
    return -1;
}

// Decides which roles the page offers, then sets for each one the widget that plays it, picture or
// standard button, with null for a role not offered. The last page offers validation in place of
// the next button. Without a break to read, a page that is not the last keeps the captions already
// on the buttons.
void TFrm_SaisieTactile::ConfigureBoutons(TDVSautDePage* saut, bool dernierePage)
{
    CPrec = CSuiv = CValider = CAnnuler = CRetourDebut = CLegende = nullptr;
    // The former page's countdown must not run on into a page that has no time-out.
    inactif->stop();
    bool validerMaintenant = false;
    bool prec = false, suiv = false, valider = false, debut = false;
    if (dernierePage) {
        // A closing page made of a single transition asks nothing more, so it is stored at once
        // when a time-out will bring the form back. canPlacerAuDepart is lowered just for that
        // call.
        if (LiQuest.size() == 1 && dynamic_cast<TCtrlsQuestionTransition*>(LiQuest.front().get()) &&
            LePCG.TaTempsAvantRetourDebutDernier > 0) {
            validerMaintenant = true;
            canPlacerAuDepart = false;
            Act_ValiderExecute(); // stored now; the screen stays until the time-out
            canPlacerAuDepart = true;
        }
        // Once the entry has been stored here, neither going back nor validating is offered.
        prec = idxSautDePage > 0 && LePCG.TaRetourArriere && !validerMaintenant;
        valider = !validerMaintenant;
        const TOptionDoc& o = ListeNode->OptionDoc();
        BPrior->setText(o.CaptionPrior());
        Bnext->setText(o.CaptionNext());
        BEffacer->setText(o.CaptionCancel());
        // True only on a last page whose answers are still to be stored, so a page validated just
        // above is not left marked for storing at the time-out.
        SaveOnTimer = !validerMaintenant;
        // The setting is multiplied for the timer: 30 is passed as 30000.
        if (LePCG.TaTempsAvantRetourDebutDernier > 0)
            DemarreInactif(LePCG.TaTempsAvantRetourDebutDernier * 1000);
    } else {
        debut = LePCG.TaRetourDebut;
        suiv = true;
        prec = idxSautDePage > 0 && LePCG.TaRetourArriere;
        if (saut) {
            BPrior->setText(saut->CaptionPrior());
            Bnext->setText(saut->CaptionNext());
            BEffacer->setText(saut->CaptionEffacer());
        }
        SaveOnTimer = false;
        if (LePCG.TaTempsAvantRetourDebut > 0)
            DemarreInactif(LePCG.TaTempsAvantRetourDebut * 1000);
    }
    // Everything is hidden first, because a role may have moved between pages from one widget to
    // another or disappeared.
    for (QWidget* w :
         {static_cast<QWidget*>(Img_B_Prec), static_cast<QWidget*>(Img_B_Valider),
          static_cast<QWidget*>(Img_B_Annuler), static_cast<QWidget*>(Img_B_Suiv),
          static_cast<QWidget*>(Img_B_Debut), static_cast<QWidget*>(BPrior), static_cast<QWidget*>(Bnext),
          static_cast<QWidget*>(BEffacer), static_cast<QWidget*>(BValider), static_cast<QWidget*>(BDebut)})
        w->hide();
    Img_B_Legende->hide();
    auto role = [](bool montre, const QString& image, QWidget* imageBouton, QWidget* bouton) -> QWidget* {
        if (!montre)
            return nullptr;
        // The captions may have changed above, and the placing below reads the button's width and
        // height.
        if (bouton->inherits("QPushButton"))
            bouton->adjustSize();
        return image.isEmpty() ? bouton : imageBouton;
    };
    CPrec = role(prec, ImgPrec, Img_B_Prec, BPrior);
    CSuiv = role(suiv, ImgSuiv, Img_B_Suiv, Bnext);
    CValider = role(valider, ImgValider, Img_B_Valider, BValider);
    // This role is always requested, so CAnnuler is not null and is used below without a test; its
    // visibility is decided at the very end.
    CAnnuler = role(true, ImgAnnuler, Img_B_Annuler, BEffacer);
    CRetourDebut = role(debut, ImgRetourDebut, Img_B_Debut, BDebut);

    const qint32 hauteur = PBas->height();
    auto centreV = [hauteur](QWidget* w) {
        w->move(w->x(), HabillageTactile::Moitie(hauteur - w->height()));
    };
    auto place = [&](QWidget* w, qint32 x, qint32 y) {
        if (!w)
            return;
        // A position from the model applies only when both coordinates are above zero. Otherwise
        // the widget is centred vertically and keeps its x, which the arrangement below may then
        // change.
        if (x > 0 && y > 0)
            w->move(x, y);
        else
            centreV(w);
    };
    place(CPrec, LePCG.TaPosXBtnPrec, LePCG.TaPosYBtnPrec);
    place(CSuiv, LePCG.TaPosXBtnSuiv, LePCG.TaPosYBtnSuiv);
    // Next and validate share one position in the model, as a page offers at most one of the two.
    place(CValider, LePCG.TaPosXBtnSuiv, LePCG.TaPosYBtnSuiv);
    place(CRetourDebut, LePCG.TaPosXBtnDebut, LePCG.TaPosYBtnDebut);
    centreV(CAnnuler);
    if (!ImgBtnLegende.isEmpty()) {
        CLegende = Img_B_Legende;
        place(CLegende, LePCG.TaPosXBtnLegende, LePCG.TaPosYBtnLegende);
        CLegende->setVisible(!validerMaintenant);
    }
    const qint32 largeur = PBas->width();
    // Arrangement 0 puts previous at the left, next or validate at the right and the others in the
    // middle, touching only buttons whose two model coordinates are negative, except for CAnnuler,
    // which is centred in any case. In a band 1000 wide, a next button of 120 goes to 870.
    if (dispo_boutons == 0) {
        if (CPrec && LePCG.TaPosXBtnPrec < 0 && LePCG.TaPosYBtnPrec < 0)
            CPrec->move(10, CPrec->y());
        for (QWidget* w : {CSuiv, CValider})
            if (w && LePCG.TaPosXBtnSuiv < 0 && LePCG.TaPosYBtnSuiv < 0)
                w->move(largeur - 10 - w->width(), w->y());
        CAnnuler->move(HabillageTactile::Moitie(largeur - CAnnuler->width()), CAnnuler->y());
        if (CRetourDebut && LePCG.TaPosXBtnDebut < 0 && LePCG.TaPosYBtnDebut < 0)
            CRetourDebut->move(HabillageTactile::Moitie(largeur - CRetourDebut->width()), CRetourDebut->y());
    } else if (dispo_boutons == 1) {
        // Arrangement 1 lines the buttons up from the left and replaces the x taken from the
        // model, while y is kept. With widths of 100 and 120 the first is at 10, the second at 120
        // and a third at 250. The return button and the legend stay out of the row.
        qint32 x = 10;
        for (QWidget* w : {CPrec, CSuiv, CValider, CAnnuler})
            if (w) {
                w->move(x, w->y());
                x += w->width() + 10;
            }
    }
    for (QWidget* w : {CPrec, CSuiv, CValider, CRetourDebut})
        if (w) {
            w->show();
            w->raise();
        }
    // Placed on each page like the others, but shown only if the model asks for a button that
    // clears the page.
    CAnnuler->setVisible(LePCG.TaBtnRazPage);
    CAnnuler->raise();
}

// Puts the answers already held by the questions back into the new controls. Ticks are set from
// the codes, dates and times from the edit text, other typed answers from the plain text; the
// remaining kinds of control are left as built.
void TFrm_SaisieTactile::AfficheReponses()
{
    for (auto& c : LiQuest) {
        if (auto* quali = dynamic_cast<TCtrlsQuestionQuali*>(c.get())) {
            if (auto* q = dynamic_cast<TvultarQuali*>(quali->Tvq))
                for (int k = 0; k < q->LeNbRep; ++k) {
                    const int code = q->rep[k];
                    // Codes count from 1 and boxes from 0. With five boxes, code 3 ticks
                    // LiCoche[2], while 0 or 6 has no box and is passed over.
                    if (code >= 1 && code <= quali->LiCoche.size())
                        quali->LiCoche[code - 1]->SetChecked(true);
                }
        } else if (dynamic_cast<TCtrlsQuestionDate*>(c.get()) ||
                   dynamic_cast<TCtrlsQuestionHeure*>(c.get())) {
            // A page shown again must not lose its date or time: its check
            // would otherwise store them empty. They come back as typed.
            if (c->Tvq)
                c->SetValeur(c->Tvq->GetEditText());
        } else if (EstSaisie(c.get()) && c->Tvq) {
            c->SetValeur(c->Tvq->GetAsString().trimmed());
        }
    }
}

// When the page holds a question listed in the model, its answer and those of all questions after
// it are blanked. With question 4 listed and 10 real questions, 4 to 10 are emptied. This happens
// at each building of the page, so coming back to it clears them too.
void TFrm_SaisieTactile::RAZQuestionsSuivantes()
{
    for (auto& c : LiQuest) {
        const qint32 q = c->question;
        if (!listeRAZQuestSuivantes.contains(q) || q <= 0 || q > Param->NbVraiChamps())
            continue;
        for (qint32 k = q; k <= Param->NbVraiChamps(); ++k)
            if (TVultarQuestion* tvq = Param->GetQuestionLien(k))
                tvq->SetString(QString());
    }
}

// Shows or hides each question according to its display condition, which names a question n and an
// answer m. Questions without a readable condition are left as they are.
void TFrm_SaisieTactile::AffichageConditionnel()
{
    for (size_t i = 0; i < LiQuest.size(); ++i) {
        TCtrlsQuestion* p = LiQuest[i].get();
        if (!p->ODV)
            continue;
        qint32 n = 0, m = 0;
        if (!ReglesTactiles::FormuleAffichage(p->ODV->FormuleAffConditionnel(), n, m))
            continue;
        // The question the condition names, read where the route reads it:
        // a screen of the questionnaire (the document numbers its elements),
        // compared with the question's place in the display order.
        n = Param->NumeroSansLien(ListeNode->EcranDeReference(*Param, n, p->ODV));
        bool montre = false;
        // Only controls placed earlier on the same page are searched. A condition on a later
        // question, or on one from another page, therefore finds nothing and hides the question.
        for (size_t k = 0; k < i && !montre; ++k) {
            const TCtrlsQuestion* avant = LiQuest[k].get();
            // m counts from 1, so answer 2 is LiCoche[1]; the size is tested before the box is
            // read.
            montre = avant->question == n && m > 0 && avant->LiCoche.size() >= m &&
                     avant->LiCoche[m - 1]->Checked();
        }
        if (montre) {
            p->SetPanelParent(PMilieu);
        } else {
            // The panel is moved under PInvisible and its boxes are unticked. As the controls are
            // taken in order, a later question that depends on one of those boxes is hidden in the
            // same pass.
            p->SetPanelParent(PInvisible);
            for (TCoche* c : p->LiCoche)
                c->SetChecked(false);
        }
    }
}

// Gives the display number and its text, or -1 with an empty text when there is none. A number is
// assigned the first time a question is shown and then remembered: if question 12 is shown first
// and question 3 next, they get 1 and 2, and returning to 12 gives 1 again.
qint32 TFrm_SaisieTactile::NumeroteQuestion(TCtrlsQuestion* c, QString& texte)
{
    texte.clear();
    if (!LePCG.TaNumeroteQuestOrdre || !c->Tvq)
        return -1;
    const qint32 k = Param->IndexOfQuestion(c->Tvq);
    const bool quali = dynamic_cast<TCtrlsQuestionQuali*>(c) != nullptr;
    for (int i = 0; i < liNumQuestAffiche.Count(); ++i) {
        if (liNumQuestAffiche.GetEntier1(i) != k)
            continue;
        // A closed question in a table shows no number, even if one is already registered for it.
        if (quali && c->isTableau)
            return -1;
        const qint32 numero = liNumQuestAffiche.GetEntier2(i);
        texte = QStringLiteral("%1. ").arg(numero);
        return numero;
    }
    // Only a closed question outside a table or a label takes a new number. Other controls repeat
    // a number already registered for their question, or go without.
    if ((quali && !c->isTableau) || dynamic_cast<TCtrlsQuestionLabel*>(c)) {
        ++NumQuestAffiche;
        liNumQuestAffiche.Add(k, NumQuestAffiche);
        texte = QStringLiteral("%1. ").arg(NumQuestAffiche);
        return NumQuestAffiche;
    }
    return -1;
}

// Finds the theme in force at element s, from positions in ascending order. With themes at 2, 8
// and 15 and s at 10, 2 is passed because 8 is still before s, and 8 is kept because 15 is not.
TObjetDV* TFrm_SaisieTactile::ThemeDe(qint32 s) const
{
    for (int i = 0; i < LiTheme.Count(); ++i) {
        const qint32 b = LiTheme.GetEntier(i);
        if (b > s)
            break;
        if (i + 1 < LiTheme.Count() && LiTheme.GetEntier(i + 1) < s)
            continue;
        auto* theme = dynamic_cast<TDVTheme*>(ListeNode->GetObjetDV(b));
        if (theme && theme->VisibleImpression() && theme->VisibleSaisie())
            return theme;
        // A theme hidden in print or in entry gives no title at all; the search does not fall back
        // on an earlier one.
        return nullptr;
    }
    return nullptr;
}

void TFrm_SaisieTactile::AfficheTheme(TObjetDV* theme)
{
    if (!theme) {
        PTheme->hide();
        Ltheme->hide();
        return;
    }
    // Font and text are set before any resize, as the height comes from sizeHint().
    Ltheme->setFont(LePCG.TaPoliceTheme.ToQFont());
    QString texte = theme->Libelle();
    while (!texte.isEmpty() && texte.back().isSpace())
        texte.chop(1);
    Ltheme->setText(texte);
    if (LePCG.TaPosTheme == TPosThemeTactile::tpttEnHaut) {
        // Qt hides a widget when its parent changes, so each branch has to show the label again.
        Ltheme->setParent(PHaut);
        Ltheme->setAlignment(Qt::AlignCenter);
        Ltheme->resize(PHaut->width() - 30, Ltheme->sizeHint().height());
        Ltheme->move(HabillageTactile::Moitie(PHaut->width() - Ltheme->width()),
                     HabillageTactile::Moitie(PHaut->height() - Ltheme->height()));
        Ltheme->show();
        Ltheme->raise();
    } else if (LePCG.TaPosTheme == TPosThemeTactile::tpttPanelAPart) {
        Ltheme->setParent(PTheme);
        Ltheme->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        QPalette p = PTheme->palette();
        p.setColor(QPalette::Window, ToQColor(LePCG.TaCoulTheme));
        PTheme->setPalette(p);
        PTheme->setAutoFillBackground(true);
        Ltheme->resize(PMilieuEtInfo->width() - 30, Ltheme->sizeHint().height());
        // The panel is one and a half times as high as the title: a label of 40 gives a panel of
        // 60, with the label 10 from the top.
        PTheme->setFixedHeight(qint32(std::lround(Ltheme->height() * 1.5)));
        Ltheme->move(15, HabillageTactile::Moitie(PTheme->height() - Ltheme->height()));
        Ltheme->show();
        PTheme->show();
    }
}

void TFrm_SaisieTactile::AfficheInfo()
{
    LInfo->clear();
    if (LePCG.TaAfficheInfo && !LiQuest.empty() && LiQuest.front()->Tvq)
        LInfo->setText(LiQuest.front()->Tvq->GetInfSt());
    // An empty text hides the whole zone, and the layout is then redone so that the question area
    // takes the new height.
    PInfo->setVisible(!LInfo->text().isEmpty());
    DisposeGlobal();
}

void TFrm_SaisieTactile::OptimisePlacement()
{
    // Tables are arranged first, because the centring below needs the final edges of their
    // controls.
    for (auto& t : LiTableau)
        t->OptimisePlacement(PMilieu->width() - MargeG - MargeD, -1);
    // No centring while the virtual keyboard is on screen.
    if (!LePCG.TaCentrerQuestions || !Clavier->isHidden() || LiQuest.empty())
        return;
    qint32 bas = 0;
    for (auto& c : LiQuest)
        bas = qMax(bas, c->Bottom);
    // With a panel 600 high, the first control at 30, TaMargeH at 10 and the lowest edge at 420,
    // the shift is (600 + 30 - 10 - 420) / 2 = 100. The same shift goes to all the controls moved,
    // which keeps their spacing; transition screens stay in place.
    const qint32 decalage = (PMilieu->height() + LiQuest.front()->Top - LePCG.TaMargeH - bas) / 2;
    for (auto& c : LiQuest)
        if (!dynamic_cast<TCtrlsQuestionTransition*>(c.get()))
            c->Place(c->Left, c->Top + decalage);
}
