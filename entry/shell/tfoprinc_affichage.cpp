// The question display of the main window: number, title, information text,
// and the numbering and question list made when a study opens.
#include "entry/shell/tfoprinc.h"

#include "base/textfunctions.h"
#include "entry/screens/tsaisiequali.h"
#include "entry/screens/tsaisietableauav.h"
#include "entry/shell/formulestitre.h"
#include "entry/shell/marqueursreponses.h"
#include "platform/tclassregistry.h"
#include "platform/tfont.h"
#include "platform/tstringlist.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultartexte.h"
#include "respondents/tvultarsaisie.h"
#include "survey/document/tldvnode.h"
#include "survey/model/tobjetdv.h"
#include "survey/model/tobjetdvbase.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTreeWidget>

#include <utility>

namespace {

QStringList LignesAffichage(const QString& texte)
{
    QString t = texte;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t.split(QLatin1Char('\n'));
}

// The lines a numbering read share their text with the question's while
// the question keeps them: only a line given anew is compared letter by
// letter.
inline bool MemesLignes(const TStringList& lignes, const QStringList& lues)
{
    const qsizetype nb = lues.size();
    if (lignes.Count() != nb)
        return false;
    const QString* lue = lues.constData();
    for (qsizetype i = 0; i < nb; ++i) {
        const QString& ligne = lignes.Strings(int(i));
        if (!ligne.isSharedWith(lue[i]) && ligne != lue[i])
            return false;
    }
    return true;
}

} // namespace

QStringList TFoPrinc::LignesTitre(qint32 q)
{
    TVultarQuestion* question = FParam->GetQuestion(q);
    const int index = IndexObjetDocument(q);
    // A table's label is its questionnaire's, as the conversion copied it.
    if (question != nullptr && question->TypeTableau == 1) {
        const TObjetDV* bloc = index > 0 ? FLaListeDeNode->GetObjetDV(index - 1) : nullptr;
        return bloc != nullptr ? LignesAffichage(bloc->Libelle()) : question->gettableau().ToQStringList();
    }
    // A question's label quotes questions as the document numbers them; the
    // window reads them as its questionnaire does.
    if (index >= 0) {
        const TObjetDV* e = FLaListeDeNode->GetObjetDV(index);
        return LignesAffichage(FLaListeDeNode->TitreDeReferences(*FParam, e->Libelle(), e));
    }
    if (TStringList* titre = FParam->GetTitreQuestion(q))
        return titre->ToQStringList();
    return {};
}

QStringList TFoPrinc::FormulesTitreRefusees()
{
    QStringList refus;
    for (qint32 q = 1; q <= FParam->NBChamps(); ++q) {
        QStringList lignes;
        try {
            lignes = LignesTitre(q);
        } catch (...) {
            continue;
        }
        const QString texte = lignes.join(QStringLiteral("\r\n"));
        if (const QString r = RefusFormuleTitre(texte, *FParam); !r.isEmpty())
            refus.append(MessageRefusTitre(FormuleDeTitre(texte), q, r));
    }
    return refus;
}

QList<TQuestionNumerotee> TFoPrinc::QuestionsNumerotees()
{
    QList<TQuestionNumerotee> questions;
    const qint32 nb = FParam->NBChamps();
    for (qint32 k = 1; k <= nb; ++k) {
        TVultarQuestion* q = FParam->GetQuestion(k);
        TQuestionNumerotee n;
        if (q == nullptr) {
            questions << n;
            continue;
        }
        n.TypeTableau = q->TypeTableau;
        n.TypeTheme = q->TypeTheme;
        n.Calculee = dynamic_cast<TvultarCalcul*>(q) != nullptr;
        auto* texte = dynamic_cast<TvultarTexte*>(q);
        n.Texte = texte != nullptr;
        n.Lien = texte != nullptr && texte->isLink();
        n.Theme = q->gettheme().ToQStringList();
        n.Tableau = q->gettableau().ToQStringList();
        n.Titre = q->GetTitre().ToQStringList();
        const int index = FLaListeDeNode ? FLaListeDeNode->IndexOfQuest(NoQuestionDocument(k)) : -1;
        if (index >= 0) {
            const TObjetDV* element = FLaListeDeNode->GetObjetDV(index);
            if (n.Calculee)
                n.CalculVisible = element != nullptr && InheritsFrom(element, QStringLiteral("TDVCalcul")) &&
                                  element->VisibleSaisie();
            const TObjetDV* avant = index > 0 ? FLaListeDeNode->GetObjetDV(index - 1) : nullptr;
            n.DebutTableauDocument = avant != nullptr && InheritsFrom(avant, QStringLiteral("TDVDebTableau"));
            n.DebutTableauJuxtapose = DebutTableauJuxtapose(avant);
        }
        questions << n;
    }
    return questions;
}

bool TFoPrinc::NumeroteesInchangees()
{
    const qint32 nb = FParam->NBChamps();
    if (FParam->RevisionEcrans() != FRevisionNumerotees || nb != FNumerotees.size() ||
        size_t(nb) != FQuestionsNumerotees.size() || nb > FParam->NbQuestionsAffichage())
        return false;
    // Titles read between respondents are the questions' own lines, read
    // where they stand, unless constants are put in them: nothing of a
    // respondent's answers or draws goes into those lines, so only what
    // changed them since (a text given anew) is compared in full.
    const IQuestionOwner* proprietaire = FParam.get();
    const bool constantes = FParam->InterpreterConstantes();
    const TQuestionNumerotee* numerotees = std::as_const(FNumerotees).constData();
    const TVultarQuestion* const* lues = FQuestionsNumerotees.data();
    for (qint32 k = 1; k <= nb; ++k) {
        TVultarQuestion* q = FParam->QuestionAffichage(k - 1);
        // The same question keeps its kind: computed, text.
        if (q != lues[k - 1])
            return false;
        if (q == nullptr)
            continue;
        const TQuestionNumerotee& n = numerotees[k - 1];
        if (n.TypeTableau != q->TypeTableau || n.TypeTheme != q->TypeTheme ||
            (n.Texte && n.Lien != static_cast<TvultarTexte*>(q)->isLink()))
            return false;
        const TStringList& titre = constantes || q->Owner() != proprietaire ? q->GetTitre()
                                   : q->LibCourt                            ? q->ftitc
                                                                            : q->FTitre;
        if (!MemesLignes(titre, n.Titre) || !MemesLignes(q->gettheme(), n.Theme) ||
            !MemesLignes(q->gettableau(), n.Tableau))
            return false;
    }
    return true;
}

void TFoPrinc::NumeroterQuestions(bool entreIndividus)
{
    // Before each respondent the questions are most often as they were:
    // the texts and the list stay, the list only put back as a new one
    // shows (closed, nothing chosen, at its top). At opening there is
    // nothing to compare with: they are read once, below.
    QList<TQuestionNumerotee> questions;
    bool memes = false;
    bool lues = false;
    if (FNumeroteesFaites && FNumeroteesParEcran == NumParEcran) {
        // Put back as it is, the list needs no lines made.
        memes = entreIndividus && VST->topLevelItemCount() > 0 && NumeroteesInchangees();
        if (!memes) {
            questions = QuestionsNumerotees();
            lues = true;
            memes = questions == FNumerotees;
        }
    }
    if (!memes) {
        // A title turned into a "{LINK}" continuation or back changes the
        // screens and the document numbers the questionnaire keeps: they
        // are worked out again, and so are the lines that used them.
        FParam->InvalideEcrans();
        questions = QuestionsNumerotees();
        lues = true;
        NumQuestionDVS = numerotation::NumerosDocument(questions);
        NumerosDesQuestions = numerotation::Textes(questions, NumParEcran);
    }
    if (FQuestion == -1)
        PaQuest2->setText(NumerosDesQuestions.value(0));
    else
        PaQuest2->setText(NumerosDesQuestions.value(FQuestion - 1));
    PaQuest2->setVisible(AfficheNbQuest);
    try {
        if (memes && VST->topLevelItemCount() > 0) {
            if (VST->property("brancheOuverte").toBool())
                VST->collapseAll();
            VST->setProperty("brancheOuverte", false);
            VST->clearSelection();
            VST->setCurrentItem(nullptr);
            VST->scrollToTop();
        } else {
            FNumeroteesFaites = false;
            VST->clear();
            RemplitArbre(numerotation::Arbre(questions, NumParEcran), nullptr);
            FLargeurArbreAFaire = true;
            AjusteLargeurArbre();
        }
    } catch (...) {
        return;
    }
    if (lues) {
        FNumerotees = std::move(questions);
        FQuestionsNumerotees.clear();
        for (qint32 k = 1; k <= FParam->NBChamps(); ++k)
            FQuestionsNumerotees.push_back(FParam->GetQuestion(k));
        FRevisionNumerotees = FParam->RevisionEcrans();
    }
    FNumeroteesParEcran = NumParEcran;
    FNumeroteesFaites = true;
}

// The column takes its lines' width as soon as the list can show it: at
// once when it is on screen with room, else when it is shown or given room
// (before it paints), which the list closed at opening spares until then.
void TFoPrinc::AjusteLargeurArbre()
{
    if (!FLargeurArbreAFaire || !VST->isVisible() || VST->width() <= 0)
        return;
    FLargeurArbreAFaire = false;
    VST->resizeColumnToContents(0);
}

void TFoPrinc::RemplitArbre(const QList<TNoeudQuestion>& Noeuds, QTreeWidgetItem* Parent)
{
    // The nodes are made apart and handed over together: a node made inside
    // the list has its model told of the new line and of each of its data.
    QList<QTreeWidgetItem*> noeuds;
    noeuds.reserve(Noeuds.size());
    for (const TNoeudQuestion& n : Noeuds) {
        TexteQuestion = n.Texte;
        NoQuestionInsert = n.Question;
        auto* item = new QTreeWidgetItem;
        // The node's data: its text and its question number.
        item->setText(0, TexteQuestion);
        item->setData(0, Qt::UserRole, NoQuestionInsert);
        RemplitArbre(n.Enfants, item);
        noeuds << item;
    }
    if (Parent != nullptr)
        Parent->addChildren(noeuds);
    else
        VST->addTopLevelItems(noeuds);
}

void TFoPrinc::AfficheInformation(const QString& Texte)
{
    for (QLabel* l : {Label6, Label9, Label10, LabelInfo, MInfo})
        l->setText(Texte);
    for (QLabel* l : {Label6, Label9, Label10})
        l->setToolTip(Texte);
    const QFontMetrics mesure(Pb_0->font());
    Panel10->setFixedHeight(qint32(Texte.count(QLatin1Char('\n')) + 2) * mesure.height() +
                            2 * Panel10->frameWidth());
}

void TFoPrinc::AfficheQ()
{
    const qint32 q = FQuestion;
    for (QWidget* w :
         std::initializer_list<QWidget*>{SaisieTableau1, SaisieTableau2, SaisieQuali, SaisieQuali2})
        w->hide();
    eMultimedia = nullptr;
    LabelInfo->show();
    MInfo->hide();
    ArreteDecompte();
    if (q > FParam->NBChamps()) {
        FinIndividu();
        return;
    }

    // Another station storing meanwhile moves on the number the respondent
    // in hand will be stored under: the status line says it at each
    // question, not only at the next respondent. A member's level, a
    // correction and a resumed respondent keep what their entry said.
    if (NiveauSsQuest == 0 && !FCorrection && FIndiReprise <= 0 && PaBasGauche != nullptr && FSaisie) {
        const QString numero = QString::number(FSaisie->NombreIndividu() + 1);
        if (!PaBasGauche->text().trimmed().endsWith(QLatin1Char(' ') + numero))
            AfficheIndividuEnCours();
    }

    // Answers added at other stations show up in the list.
    TVultarQuestion* question = FParam->GetQuestion(q);
    if (auto* quali = dynamic_cast<TvultarQuali*>(question);
        quali != nullptr && quali->Enrichie && quali->TypeTableau != 1) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            FParam->RelireEnrichissement();
        } catch (...) {
        }
        QGuiApplication::restoreOverrideCursor();
    }

    PaQuest2->setText(q >= 1 && q <= NumerosDesQuestions.size() ? NumerosDesQuestions[q - 1] : QString());

    // Title lines: from the document's element when it has one.
    QStringList lignes;
    try {
        lignes = LignesTitre(q);
        const int index = IndexObjetDocument(q);
        if ((question == nullptr || question->TypeTableau != 1) && index >= 0) {
            TObjetDV* element = FLaListeDeNode->GetObjetDV(index);
            // A question kept whole by the document may still be a screen.
            if (const TObjetDV* montre = FLaListeDeNode->ElementMontre(element);
                montre != nullptr && InheritsFrom(montre, QStringLiteral("TDVTransition")))
                PC->setCurrentIndex(PageTransition);
            if (auto* base = dynamic_cast<TObjetDVBase*>(ElementAffiche(q)))
                eMultimedia = &base->VultarMultimedia();
        }
    } catch (...) {
        return;
    }
    TStringList titre;
    for (const QString& l : lignes)
        titre.Add(l);
    AfficheTitre(titre);
    Mo_Titre->moveCursor(QTextCursor::Start);

    // Information text.
    bool afficheInfo = false;
    if (question != nullptr && !question->GetInfSt().isEmpty()) {
        const QString brut = InformationQuestionDV(q);
        if (!brut.isEmpty()) {
            const TTexteInformation info = TraiteTexteInformation(*FParam, brut, q);
            Tjs = info.Persistant ? info.Texte : QString();
            if (!SupprimeBlancsEtRetours(info.Texte).isEmpty()) {
                AfficheInformation(info.Texte);
                afficheInfo = !InfoDansFenetre;
            }
        }
    }
    if (!Tjs.isEmpty()) {
        AfficheInformation(Tjs);
        afficheInfo = true;
    }

    // The question's media, set up once per question: shown again, only its
    // web link is refreshed.
    if (q >= 1 && q != Qprec) {
        CacheMultimedia();
        AfficheMultimedia();
        // A picture shown at once has moved entry on: the display belongs to
        // the question it moved to.
        if (FQuestion != q)
            return;
    } else if (q == Qprec) {
        AfficheLienWeb();
    }

    // The element displaying the question (the grid block's own element for
    // a table) lends its font to the memo.
    try {
        const int index = IndexObjetDocument(q) - (Tableau ? 1 : 0);
        const TObjetDV* element = index >= 0 ? FLaListeDeNode->GetObjetDV(index) : nullptr;
        if (element != nullptr && element->Font)
            Memo1->setFont(element->Font->ToQFont());
    } catch (...) {
    }

    // A title formula may answer the question and move on: the display
    // then belongs to the question it moved to.
    const QString texteTitre = lignes.join(QStringLiteral("\r\n"));
    if (lignes.value(0).contains(QLatin1Char('{')) || texteTitre.contains(QLatin1String("@DECOMPTE"))) {
        ExecuteFormuleTitre(texteTitre);
        if (FQuestion != q) {
            ResultatQuota = false;
            Qprec = FQuestion;
            return;
        }
    }

    // A first title line holding a formula is not shown.
    if (Mo_Titre->document()->firstBlock().text().contains(QLatin1Char('{'))) {
        QTextCursor c(Mo_Titre->document()->firstBlock());
        c.select(QTextCursor::BlockUnderCursor);
        c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    }
    const qint32 lignesTitre = Mo_Titre->document()->blockCount();
    const qint32 hauteurPolice = QFontMetrics(Mo_Titre->font()).height();
    Mo_Titre->setVerticalScrollBarPolicy(
        Mo_Titre->height() >= 1 && Mo_Titre->height() < 1.1 * lignesTitre * qAbs(hauteurPolice - 3)
            ? Qt::ScrollBarAlwaysOn
            : Qt::ScrollBarAlwaysOff);

    Panel10->hide();
    Panel21->hide();
    Panel22->hide();
    if (InfoDansFenetre)
        PanelInfo->hide();
    else if (afficheInfo)
        PanelInfo->show();
    else
        PanelInfo->setVisible(PanelInfo->isVisible() && InfoTjrsVisible);
    Panel10->setVisible(PanelInfo->isVisible());
    if (PC->currentIndex() == PageSaisie)
        Mo_Titre->moveCursor(QTextCursor::Start);
    Qprec = q;
    RichEditTitre->update();
    if (NouvelAffichage) {
        ChangeHauteur();
        MAJHauteurs();
    }
    AfficheR();
}
