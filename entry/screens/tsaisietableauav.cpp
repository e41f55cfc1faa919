// Building a table: finding it in the document, collecting its questions and
// those of the tables beside it, the headers, the editors and the sizes.
#include "entry/screens/tsaisietableauav.h"
#include "entry/screens/champreponse.h"
#include "entry/screens/listereponses.h"

#include "base/textfunctions.h"
#include "entry/options/questionssaisie.h"
#include "entry/screens/tmaskedit.h"
#include "platform/exception.h"
#include "platform/gardecommande.h"
#include "platform/imagefichier.h"
#include "platform/standardfolders.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "questionnaire/tstxqtexte.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarheure.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultartexte.h"
#include "survey/document/tldvnode.h"
#include "survey/elements/tdvdebtableau.h"
#include "survey/elements/tdvtheme.h"
#include "survey/questions/tdvquanti.h"

#include <cmath>
#include <QComboBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSlider>

namespace {

// 8 pixels a character, within 20 and 250.
// Room for `n` characters (digits being the widest the numbers, dates and
// times use) in the editor's own font, with its frame and margins: the
// style's share is what its size hint adds to the 17 letters it measures.
qint32 LargeurEditeurTableau(const QLineEdit* e, qint32 n)
{
    const QFontMetrics mesure(e->font());
    const qint32 cadre = e->sizeHint().width() - 17 * mesure.horizontalAdvance(QLatin1Char('x'));
    // The 8 pixels a character act as a floor for fonts with narrow digits. With digits 7 pixels
    // wide, `n` = 10 gives max(70, 80) = 80 before frame and caret. A negative `n` measures an
    // empty string and counts as 0, and the final bound still leaves at least 20 pixels.
    const qint32 texte = qMax(mesure.horizontalAdvance(QString(qMax(n, 0), QLatin1Char('0'))), 8 * n);
    // One more pixel for the caret past the last character.
    return qBound(20, texte + cadre + 1, 250);
}

// The border comes from the style sheet instead of the native frame. It is set here, before any
// width is computed, because LargeurEditeurTableau reads the size hint, which depends on it. The
// parent owns the returned editor.
QLineEdit* EditeurPlatTableau(QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setFrame(false);
    e->setStyleSheet(QStringLiteral("QLineEdit { border: 1px inset gray; }"));
    return e;
}

// Any one of the three conditions is enough: a question flagged Nc or NSP counts as unanswered
// even when Repondu is set, so CreeEditeur does not treat its stored value as an answer.
bool SansReponseTableau(TVultarQuestion* q)
{
    return q->Nc() || q->GetNSP() || !q->Repondu;
}

// Prefill for an unanswered question in a table that stands alone; empty when the question has no
// labels.
QString PremierLibelleTableau(TVultarQuestion* q)
{
    const TStringList& r = q->Getreponses();
    return r.Count() > 0 ? r[0] : QString();
}

} // namespace

TSaisieTableauAv::TSaisieTableauAv(QWidget* parent) : TSaisieTableau(parent)
{
    // Element lookups go through this function object, so replacing it changes where every call to
    // IndexTvq finds its elements. The default captures `this` and depends on ParamP, which Init2
    // sets before its first lookup.
    GetIndexTvq = [this](qint32 i, const TLDVNode& N, qint32& R) { IndexQuestionDefaut(i, N, R); };
}

TSaisieTableauAv::~TSaisieTableauAv() = default;

void TSaisieTableauAv::IndexQuestionDefaut(qint32 i, const TLDVNode& N, qint32& R)
{
    // The element the document shows question i with, by its own numbering.
    R = ParamP != nullptr ? N.IndexOfNoVulQuestion(N.NoElementDeQuestion(*ParamP, i), nullptr) : -1;
}

// Gives -1 both without a document and when the callback leaves `r` untouched, so callers must
// test the result before using it as an index.
qint32 TSaisieTableauAv::IndexTvq(qint32 i) const
{
    if (FDocument == nullptr)
        return -1;
    qint32 r = -1;
    if (GetIndexTvq)
        GetIndexTvq(i, *FDocument, r);
    return r;
}

// A translated document supplies the title from its own element; if that element is not found, the
// question's own title is used. A null question, meaning a filler row, gives an empty title, which
// Init2 turns into a row of height 0.
QString TSaisieTableauAv::TitrePlat(TVultarQuestion* q) const
{
    if (q == nullptr)
        return QString();
    if (listeNode != nullptr && listeNode->Traduire() && ParamP != nullptr) {
        const int idx = listeNode->IndexOfNoVulQuestion(listeNode->NoElementDeQuestion(*ParamP, q), nullptr);
        if (const TObjetDV* e = idx >= 0 ? listeNode->GetObjetDV(idx) : nullptr)
            return e->Libelle();
    }
    return TitreLigne(q, true);
}

// Rebuilds the whole grid for the table whose first question is `Ou`, and returns the number
// following the last question taken in, or -33 when no table start precedes `Ou`. An exception is
// not passed on: the grid is cut to its header row and `p` is returned as far as it had got.
qint32 TSaisieTableauAv::Init2(TvultarParam* Param, qint32 Ou, TLDVNode* LesNodes)
{
    // 1. Reset.
    TLDVNode* document = LesNodes;
    // Both pointers start on the same document but part later: FDocument stays set for element
    // lookups, while InitTableauQuali may clear listeNode so that titles and headers come from the
    // questions.
    FDocument = LesNodes;
    listeNode = LesNodes;
    ParamP = Param;
    AffImages = false;
    // Entries may be null, one for each column without an image; deleting a null pointer does
    // nothing.
    qDeleteAll(LesImages);
    LesImages.clear();
    if (LbTabText != nullptr)
        LbTabText->hide();
    FCanClose = nullptr;
    FRep.clear();
    FQuestions.clear();
    Liste.clear();
    NumerosListe.clear();
    LesCases.clear();
    LargeurColonnes.clear();
    for (qint32 c = 0; c < ColCount(); ++c)
        SetColWidth(c, 64);
    // Editors are destroyed in two stages. Those hidden by the previous call are deleted now,
    // while those of the table being left are only hidden and queued below. An editor whose own
    // signal led to this call therefore still exists when control returns to it.
    while (!ListeDesComposantsAEffacer.isEmpty())
        delete ListeDesComposantsAEffacer.takeLast();
    EnConstruction = true;
    for (QWidget* w : ListeDesComposants)
        if (w != nullptr) {
            w->hide();
            ListeDesComposantsAEffacer.append(w);
        }
    ListeDesComposants.clear();
    LesTableauxJuxtaposes.clear();
    NbQuestionsParTableau.clear();
    Question = Ou;
    AffCases = true;
    // Must be reset before any editor is created: CreeEditeur numbers them from here, so the first
    // one is named EditeurTableau99.
    FOrdreTab = 99;
    FTableEditeurs = false;

    // Declared outside the try block because the final return needs it after an exception too.
    qint32 p = Ou;
    try {
        // 2. The table start before the question, a theme may stand between.
        NbrReponsesParTableau.clear();
        if (document == nullptr)
            throw Exception(QStringLiteral("Tableau sans document"));
        qint32 g = IndexTvq(Ou);
        if (g < 1)
            throw Exception(QStringLiteral("Question sans élément"));
        // With the question at index 5, the table start is looked for at 4, or at 3 when a theme
        // sits at 4. A question at index 0 has nothing before it and was refused above; a theme at
        // index 0 leaves `avant` null, hence -33.
        const TObjetDV* avant = document->GetObjetDV(g - 1);
        if (dynamic_cast<const TDVTheme*>(avant) != nullptr)
            avant = g >= 2 ? document->GetObjetDV(g - 2) : nullptr;
        auto* LeTab = const_cast<TDVDebTableau*>(dynamic_cast<const TDVDebTableau*>(avant));
        if (LeTab == nullptr)
            return -33;

        // 3. The table's options.
        UseCustomColor = !LeTab->TransparenceLigne;
        Couleur1 = LeTab->CouleurLignePaire;
        Couleur2 = LeTab->CouleurLigneImpaire;
        // Two colours of 0 mean that none were chosen, so custom colours go off even when
        // TransparenceLigne is false.
        if (Couleur1 == 0 && Couleur2 == 0)
            UseCustomColor = false;
        ModeInverse = LeTab->InversionLigneColonne;
        UtiliseImagesCoches = UtiliseImagesCoches && UtiliseImagesCochesSimple;

        // 4, 5. The questions and the kind of table.
        TVultarQuestion* premiere = Param->GetQuestion(Ou);
        bool typesMelanges = false;
        const qint32 n = Param->NBChamps();
        // Walks up to the question with TypeTableau 2, which closes the table, and leaves `p`
        // standing on it. Questions skipped by routing or hidden by their element get no row, but
        // `p` still passes over them. The closing question is added on routing alone, without the
        // visibility test.
        while (p <= n) {
            TVultarQuestion* q = Param->GetQuestion(p);
            if (q == nullptr)
                break;
            // The first question is taken unconditionally; each later one only if the routing from
            // the number just before leads to it.
            const bool atteinte = p == Ou || Param->QSuivante(p - 1) == p;
            if (q->TypeTableau == 2) {
                if (atteinte) {
                    Liste.append(q);
                    NumerosListe.append(p);
                }
                break;
            }
            const qint32 idx = IndexTvq(p);
            const TObjetDV* e = idx >= 0 ? document->GetObjetDV(idx) : nullptr;
            if (e == nullptr || e->VisibleSaisie()) {
                // Compared before the routing test, so a question of another type counts even when
                // it is currently skipped, and the kind of table does not change with the answers
                // given.
                if (q->ClassName() != premiere->ClassName())
                    typesMelanges = true;
                if (atteinte) {
                    Liste.append(q);
                    NumerosListe.append(p);
                }
            }
            ++p;
        }
        // Tick cells need a qualitative first question, no other type met in the loop, and a table
        // not set to drop-down lists. Failing any of these, each question gets its own editor
        // widget.
        FTableEditeurs = LeTab->AffichageSaisie == TDVSTypeSaisieTableau::tsLstDeroulante ||
                         dynamic_cast<TvultarQuali*>(premiere) == nullptr || typesMelanges;

        // 6. The first table.
        if (FTableEditeurs)
            InitAutreTableau(Ou, false, 0);
        else
            InitTableauQuali(*LeTab);
        // The first table fixes the row count for all the tables beside it: longer ones are cut
        // and shorter ones padded to R. Liste and ListeDesComposants are therefore flat lists in
        // blocks of R. With R = 5, row 3 of table 1 is entry 1 * 5 + 2 = 7.
        const qint32 R = qint32(Liste.size());
        // Holds running totals of columns, not counts per table: a table of 4 labels followed by
        // one of 3 gives {4, 7}.
        NbrReponsesParTableau = {qint32(FRep.size())};
        NbQuestionsParTableau = {R};
        // Steps past the closing question. When the loop ran out without finding one, `p` is
        // already n + 1 and must stay there.
        p = qMin(p + 1, n + 1);

        // 7. The tables set beside it.
        qint32 t = 0;
        qint32 N = IndexTvq(p);
        // Each pass moves `p` on by at least one question, since the first one always matches its
        // own kind, so the loop ends. Here the table start must come directly before the question,
        // with no theme between.
        while (N >= 1 && N < document->Count()) {
            // The list is visible only if ChargeChoix has just opened it for the first table; such
            // a table takes no neighbours.
            if (LbTabText != nullptr && !LbTabText->isHidden())
                break;
            auto* T = dynamic_cast<TDVDebTableau*>(document->GetObjetDV(N - 1));
            if (T == nullptr || !T->JuxtapositionTableaux)
                break;
            TVultarQuestion* qp = Param->GetQuestion(p);
            if (qp == nullptr || dynamic_cast<TvultarCalcul*>(qp) != nullptr)
                break;
            ++t;
            const qint32 debutListe = qint32(Liste.size());
            const bool fermee = dynamic_cast<TvultarQuali*>(qp) != nullptr &&
                                T->AffichageSaisie != TDVSTypeSaisieTableau::tsLstDeroulante;
            // Questions of the same kind from p on, up to and including the
            // table's end; routing and the first table's row count decide.
            auto prend = [&](auto memeGenre) {
                qint32 prises = 0;
                while (p <= n) {
                    TVultarQuestion* q = Param->GetQuestion(p);
                    if (q == nullptr || !memeGenre(q))
                        break;
                    // Questions beyond R rows are passed over but not kept. With R = 5, a
                    // neighbour of 7 reachable questions loses its last 2, and one of 3 gets 2
                    // fillers below.
                    if (prises < R && Param->QSuivante(p - 1) == p) {
                        Liste.append(q);
                        NumerosListe.append(p);
                        ++prises;
                    }
                    // Advanced before the end test, so `p` finishes past the closing question and
                    // needs no correction, unlike after the first table.
                    ++p;
                    if (q->TypeTableau == 2)
                        break;
                }
                while (Liste.size() < debutListe + R) {
                    Liste.append(nullptr);
                    NumerosListe.append(0);
                }
            };
            if (fermee) {
                prend([](TVultarQuestion* q) { return dynamic_cast<TvultarQuali*>(q) != nullptr; });
                for (qint32 i = 0; i < R; ++i)
                    ListeDesComposants.append(nullptr);
                // Null when routing reached none of this table's questions. Unless its headers
                // come from TexteSemantique, the table then adds no column, though its R filler
                // rows stay in the lists.
                TVultarQuestion* tete = Liste.value(debutListe);
                auto ajouteColonne = [&](const QString& entete, qint32 largeur) {
                    FRep.append(entete);
                    // The header is counted as at least 50 pixels wide and 20 are added: a text of
                    // 30 gives 70, one of 90 gives 110.
                    LargeurColonnes.append(qMax(50, largeur) + 20);
                    LesTableauxJuxtaposes.append(t);
                };
                if (T->FormatTableau == TAffichageTableau::atEchSemantique) {
                    for (int i = 0; i < T->TexteSemantique.Count(); ++i) {
                        const QString texte = T->TexteSemantique[i];
                        // A column without an entry in TitreColonneVisible counts as visible. A
                        // hidden title blanks the header only: the column remains, as wide as its
                        // full text.
                        const bool visible =
                            i >= T->TitreColonneVisible.Count() || T->TitreColonneVisible.GetEntier(i) >= 1;
                        ajouteColonne(visible ? texte : QString(), LargeurTexte(texte));
                    }
                } else if (tete != nullptr) {
                    const TStringList& libelles = tete->Getreponses();
                    const bool graphique = T->FormatTableau == TAffichageTableau::atEchGraphique;
                    if (graphique) {
                        AffCases = false;
                        AffImages = T->AfficherImage;
                    }
                    for (int i = 0; i < libelles.Count(); ++i) {
                        ajouteColonne(libelles[i], LargeurTexte(libelles[i]));
                        if (graphique) {
                            const TStringList& source = AffImages ? T->ImageGraphique : T->TexteGraphique;
                            LesCases.append(i < source.Count() ? source[i] : QString());
                        }
                    }
                }
            } else {
                // A table of editors takes a single column whatever its number of answers, so it
                // adds one header, one table number and one width.
                FRep.append(T->TitreTab());
                LesTableauxJuxtaposes.append(t);
                const QString genre = qp->ClassName();
                prend([&genre](TVultarQuestion* q) { return q->ClassName() == genre; });
                qint32 large = 0;
                // Fillers get a null entry so that ListeDesComposants keeps the same positions as
                // Liste.
                for (qint32 i = debutListe; i < Liste.size(); ++i) {
                    QWidget* e = Liste[i] != nullptr ? CreeEditeur(Liste[i], true) : nullptr;
                    ListeDesComposants.append(e);
                    if (e != nullptr)
                        large = qMax(large, e->width());
                }
                LargeurColonnes.append(large + 20);
            }
            N = IndexTvq(p);
            NbrReponsesParTableau.append(qint32(FRep.size()));
            NbQuestionsParTableau.append(R);
        }

        // 8. The grid's dimensions.
        const qint32 hauteurDefaut = DefaultRowHeight();
        // In inverse mode answers run down the rows and questions across the columns, so the
        // widths gathered so far, one per answer, are thrown away and measured again from the
        // question titles.
        if (ModeInverse) {
            SetRowCount(qint32(FRep.size()) + 1);
            SetColCount(R + 1);
            for (qint32 i = 0; i < FRep.size(); ++i)
                SetRowHeight(i + 1, FRep[i].isEmpty() ? hauteurDefaut : HauteurTexte(FRep[i]));
            SetRowHeight(0, SupprimeBlancsEtRetours(TitrePlat(Liste.value(0))).isEmpty() ? 0 : hauteurDefaut);
            LargeurColonnes.clear();
            for (TVultarQuestion* q : Liste)
                LargeurColonnes.append(q != nullptr ? LargeurTexte(TitreLigne(q, false)) + 20 : 20);
        } else {
            SetColCount(qint32(FRep.size()) + 1);
            SetRowCount(R + 1);
            SetRowHeight(0, FRep.isEmpty() ? hauteurDefaut : HauteurTexte(FRep.first()));
            // A title holding only blanks and line breaks collapses its row to height 0.
            for (qint32 i = 0; i < R; ++i)
                SetRowHeight(i + 1,
                             SupprimeBlancsEtRetours(TitrePlat(Liste[i])).isEmpty() ? 0 : hauteurDefaut);
            const qint32 largeur = viewport()->width();
            for (qint32 i = 0; i < FRep.size(); ++i) {
                qint32 x = LargeurTexte(FRep[i]);
                // Equivalent to the smaller of x + 20 and a third of the viewport. In 600 pixels,
                // a header of 150 gives 170 and one of 200 gives 200.
                x = largeur < 3 * x + 60 ? largeur / 3 : x + 20;
                while (LargeurColonnes.size() <= i)
                    LargeurColonnes.append(0);
                // The cap of a third never narrows a width already set. A 200 pixel header over an
                // editor column of 120 gives 200, but a label column already at 220 stays at 220.
                LargeurColonnes[i] = qMax(LargeurColonnes[i], x);
            }
        }
    } catch (...) {
        // Only the header row is left, and the steps below still run, so construction mode ends
        // and the grid is shown.
        SetRowCount(1);
    }

    // 9. A single column of editors needs no header.
    if (FTableEditeurs && ColCount() == 2 && !ModeInverse) {
        if (!FRep.isEmpty())
            FRep[0].clear();
        SetRowHeight(0, 0);
    }
    SetCol(1);
    SetRow(1);
    ParamP = Param;
    setVisible(true);
    EnConstruction = false;
    Resize();

    // 10. Editors over their cells.
    bool editeurs = false;
    // Null entries are cells the grid draws itself; one real widget is enough to turn the vertical
    // scroll bar off.
    for (QWidget* e : ListeDesComposants)
        editeurs = editeurs || e != nullptr;
    setVerticalScrollBarPolicy(editeurs ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    PlaceEditeurs();
    viewport()->update();
    return p;
}

// Fills the columns of a first table with tick cells. Each column adds one entry to FRep,
// LargeurColonnes and LesTableauxJuxtaposes together, and these must stay in step because they
// share the column index. The table number is 0, neighbours counting from 1.
void TSaisieTableauAv::InitTableauQuali(TDVDebTableau& LeTab)
{
    for (qint32 i = 0; i < Liste.size(); ++i)
        ListeDesComposants.append(nullptr);
    // Without translation, clearing listeNode makes TitrePlat and the headers below fall back on
    // the questions' own texts. FDocument is left alone, so IndexTvq still works.
    if (listeNode != nullptr && !listeNode->Traduire())
        listeNode = nullptr;
    TVultarQuestion* tete = Liste.value(0);
    auto ajoute = [this](const QString& entete, qint32 largeur) {
        FRep.append(entete);
        LargeurColonnes.append(qMax(50, largeur) + 20);
        LesTableauxJuxtaposes.append(0);
    };
    if (LeTab.FormatTableau == TAffichageTableau::atEchSemantique) {
        for (int i = 0; i < LeTab.TexteSemantique.Count(); ++i) {
            const QString texte = LeTab.TexteSemantique[i];
            const bool visible =
                i >= LeTab.TitreColonneVisible.Count() || LeTab.TitreColonneVisible.GetEntier(i) >= 1;
            ajoute(visible ? texte : QString(), LargeurTexte(texte));
        }
    } else if (LeTab.FormatTableau == TAffichageTableau::atEchGraphique && tete != nullptr) {
        AffCases = false;
        AffImages = LeTab.AfficherImage;
        const TStringList& libelles = tete->Getreponses();
        for (int i = 0; i < libelles.Count(); ++i) {
            if (AffImages) {
                const QString fichier =
                    i < LeTab.ImageGraphique.Count() ? LeTab.ImageGraphique[i] : QString();
                LesCases.append(fichier);
                if (!fichier.isEmpty()) {
                    auto* image = new QLabel(viewport());
                    image->setAttribute(Qt::WA_TranslucentBackground);
                    image->setPixmap(QPixmap::fromImage(LitImage(ResolveExistingPath(fichier))));
                    image->adjustSize();
                    LesImages.append(image);
                    // The column follows the image: a picture 120 pixels wide gives 121 + 20 =
                    // 141, and one of 30 gives the minimum of 70.
                    ajoute(QStringLiteral(" "), image->pixmap().width() + 1);
                } else {
                    // The null entry keeps LesImages aligned with the columns; the width of 0
                    // becomes 70 in `ajoute`.
                    LesImages.append(nullptr);
                    ajoute(QString(), 0);
                }
            } else {
                const QString texte = i < LeTab.TexteGraphique.Count() ? LeTab.TexteGraphique[i] : QString();
                LesCases.append(texte);
                ajoute(texte, LargeurTexte(texte));
            }
        }
    } else if (tete != nullptr) {
        const TStringList& libelles = tete->Getreponses();
        qint32 idx = -1;
        if (listeNode != nullptr)
            idx = IndexTvq(NumerosListe.value(0));
        // The answer elements follow the question's element; a question
        // the document keeps whole has none there: its own labels head the
        // columns.
        if (idx >= 0 && idx < listeNode->Count() &&
            listeNode->ElementMontre(listeNode->GetObjetDV(idx)) != listeNode->GetObjetDV(idx))
            idx = -1;
        for (int i = 0; i < libelles.Count(); ++i) {
            QString entete = libelles[i];
            // Answer i is the element i + 1 places after its question: with the question at 12,
            // the first label is at 13. Past the end of the document, the question's own label is
            // kept.
            if (idx >= 0 && idx + i + 1 < listeNode->Count())
                if (const TObjetDV* e = listeNode->GetObjetDV(idx + i + 1))
                    entete = e->Libelle();
            ajoute(entete, LargeurTexte(entete));
        }
    }
    for (TVultarQuestion* q : Liste)
        FQuestions.append(TitreLigne(q, true));
}

// Builds the single column of a first table made of editors, with one widget per question. Liste
// and NumerosListe must already be complete, because CreeEditeur searches them to find a numeric
// question's element.
void TSaisieTableauAv::InitAutreTableau(qint32 Ou, bool, qint32)
{
    TVultarQuestion* premiere = ParamP->GetQuestion(Ou);
    const TStringList& lignes = premiere->gettableau();
    QStringList l;
    for (int i = 0; i < lignes.Count(); ++i)
        l << lignes[i];
    FRep.append(l.join(QStringLiteral("\r\n")));
    LesTableauxJuxtaposes.append(0);
    qint32 large = 0;
    for (TVultarQuestion* q : Liste) {
        QWidget* e = CreeEditeur(q, false);
        ListeDesComposants.append(e);
        large = qMax(large, e->width());
    }
    LargeurColonnes.append(large + 20);
    TVultarQuestion* tete = Liste.value(0);
    // The marker is read from the first header line, whatever its case, and opens the list of
    // ready answers beside the table.
    if (tete != nullptr && tete->gettableau().Count() > 0 &&
        tete->gettableau()[0].startsWith(QStringLiteral("@CHOIX"), Qt::CaseInsensitive))
        ChargeChoix(Ou);
}

// The list widget is created once, then shown again and refilled for each table that asks for it.
// If neither file is present, it stays visible but empty.
void TSaisieTableauAv::ChargeChoix(qint32 Ou)
{
    if (LbTabText == nullptr) {
        // Attached to the grid's parent when there is one, so the list is not clipped to the
        // grid's own area.
        LbTabText = new QListWidget(parentWidget() != nullptr ? parentWidget() : this);
        LbTabText->setObjectName(QStringLiteral("LbTabText"));
        connect(LbTabText, &QListWidget::itemClicked, this,
                CommandeGardee(this, &TSaisieTableauAv::LbChoixTab));
    }
    LbTabText->show();
    LbTabText->clear();
    // Only the last suffix is removed: for question 12, "etude.v1.xyz" leads to "etude.v1T12.txt".
    auto sansExtension = [](const QString& chemin) {
        const QFileInfo f(chemin);
        return f.suffix().isEmpty() ? chemin : chemin.left(chemin.size() - f.suffix().size() - 1);
    };
    const QString propre = QStringLiteral("%1T%2.txt").arg(sansExtension(ParamP->Nom())).arg(Ou);
    const QString programme =
        QStringLiteral("%1T%2.txt").arg(sansExtension(StandardFolders::ModulePath())).arg(Ou);
    // The file next to the questionnaire comes before the one next to the program, and the first
    // present wins even if it holds no answers.
    for (const QString& f : {propre, programme})
        if (ListeReponsesPresente(f)) {
            LbTabText->addItems(LitListeReponses(f));
            break;
        }
}

// Creates the widget for one question, picked by its type, as a child of the viewport; Init2
// places it later. In each branch the initial value is set before the change signal is connected,
// so filling the editor does not run the handler as if the user had typed. The SortieTableau
// property records the kind of editor.
QWidget* TSaisieTableauAv::CreeEditeur(TVultarQuestion* q, bool juxtapose)
{
    QWidget* parent = viewport();
    QWidget* editeur = nullptr;
    const bool repondue = !SansReponseTableau(q);
    // An unanswered question starts with its first label when the table stands alone, but empty
    // when it is set beside another.
    const QString initial = repondue ? q->GetAsString() : (juxtapose ? QString() : PremierLibelleTableau(q));
    // A length of 0 or less leaves Qt's own limit in place.
    auto ligne = [&](qint32 longueur) {
        QLineEdit* e = EditeurPlatTableau(parent);
        if (longueur > 0)
            e->setMaxLength(longueur);
        return e;
    };
    if (auto* texte = dynamic_cast<TvultarTexte*>(q)) {
        const TStxQTexte* reglages = q->VoirQTexte();
        if (reglages != nullptr && !reglages->Formattage.isEmpty()) {
            auto* m = new TMaskEdit(parent);
            m->SetEditMask(reglages->Formattage + QStringLiteral(";1;_"));
            m->SetTexte(initial);
            // Beside another table, only the characters before the first semicolon count towards
            // the width; otherwise the whole format string does.
            const qint32 pv = qint32(reglages->Formattage.indexOf(QLatin1Char(';')));
            m->setFixedWidth(
                LargeurEditeurTableau(m, juxtapose && pv >= 0 ? pv : qint32(reglages->Formattage.size())));
            connect(m, &QLineEdit::textChanged, this,
                    CommandeGardee(this, [this, m] { MaskEditTextChange(m); }));
            editeur = m;
        } else {
            QLineEdit* e = ligne(texte->Champ);
            e->setText(repondue ? q->GetAsString()
                                : (juxtapose ? q->GetAsString() : PremierLibelleTableau(q)));
            // Beside another table the width is not capped: a Champ of 40 gives 369 pixels, where
            // a table standing alone stops at 250.
            e->setFixedWidth(juxtapose ? 9 * texte->Champ + 9 : LargeurEditeurTableau(e, texte->Champ));
            connect(e, &QLineEdit::textChanged, this, CommandeGardee(this, [this, e] { EditTextChange(e); }));
            editeur = e;
        }
        editeur->setProperty("SortieTableau", 1);
    } else if (auto* quali = dynamic_cast<TvultarQuali*>(q)) {
        const QStringList libelles = q->Getreponses().ToQStringList();
        if (quali->NbrRep <= 1) {
            auto* c = new QComboBox(parent);
            c->addItems(libelles);
            c->setEditable(quali->Enrichie);
            // Index -1 leaves nothing selected, which keeps an unanswered question from appearing
            // to have its first label chosen.
            c->setCurrentIndex(repondue ? qint32(libelles.indexOf(q->GetAsString())) : -1);
            connect(c, &QComboBox::currentTextChanged, this,
                    CommandeGardee(this, [this, c] { ComboTextChange(c); }));
            c->setProperty("SortieTableau", 2);
            editeur = c;
        } else {
            auto* l = new QListWidget(parent);
            l->setSelectionMode(QAbstractItemView::MultiSelection);
            l->addItems(libelles);
            l->setFixedHeight(30);
            for (qint32 k = 0; k < quali->LeNbRep; ++k) {
                const qint32 code = quali->rep[size_t(k)];
                // Answer codes start at 1 and list items at 0, so code 3 selects item 2; codes
                // outside the list are ignored.
                if (code >= 1 && code <= l->count())
                    l->item(code - 1)->setSelected(true);
            }
            l->setProperty("SortieTableau", 3);
            editeur = l;
        }
    } else if (auto* quanti = dynamic_cast<TvultarQuanti*>(q)) {
        const qint32 idx = IndexTvq(NumerosListe.value(qint32(Liste.indexOf(q))));
        const TDVQuanti* element =
            FDocument != nullptr && idx >= 0
                ? dynamic_cast<const TDVQuanti*>(FDocument->ElementMontre(FDocument->GetObjetDV(idx)))
                : nullptr;
        // Without a matching element in the document, the number is typed in a plain field.
        const auto pres = element != nullptr ? element->PresentationSaisie() : TNTSTypeSaisieQuanti::tsNormal;
        if (pres != TNTSTypeSaisieQuanti::tsNormal) {
            auto* s = new QSlider(Qt::Horizontal, parent);
            // A slider holds integers only, so values are scaled by the number of decimals. With 1
            // decimal and a range of 0 to 10 it runs from 0 to 100, and an answer of 2.5 sits at
            // 25. Reading the position back needs the same factor.
            const double facteur = std::pow(10.0, quanti->Decimal);
            s->setRange(qint32(std::lround(quanti->Min * facteur)),
                        qint32(std::lround(quanti->max * facteur)));
            s->setTickInterval(1);
            s->setFixedHeight(pres == TNTSTypeSaisieQuanti::tsCursor3 ? 35 : 30);
            s->setTickPosition(pres == TNTSTypeSaisieQuanti::tsCursor1   ? QSlider::TicksBelow
                               : pres == TNTSTypeSaisieQuanti::tsCursor2 ? QSlider::TicksAbove
                                                                         : QSlider::TicksBothSides);
            // An unanswered question shows the slider at mid-range, 50 for a range of 0 to 100;
            // this position is not an answer.
            s->setValue(repondue ? qint32(std::lround(q->GetAsreal() * facteur))
                                 : (s->minimum() + s->maximum()) / 2);
            connect(s, &QSlider::valueChanged, this, CommandeGardee(this, [this, s] { TrackBarChange(s); }));
            s->setProperty("SortieTableau", juxtapose ? 0 : 4);
            editeur = s;
        } else {
            // The limit is the mask's length less 4: a mask of 9 characters allows 5.
            const qint32 longueur = qint32(GetMasqueSaisieQuanti(*quanti).size()) - 4;
            QLineEdit* e = ligne(longueur);
            e->setFixedWidth(LargeurEditeurTableau(e, longueur));
            QString texte = repondue ? q->GetAsString() : QString();
            // The document's default is offered only when the table stands alone; a default of 0
            // or a non-finite one leaves the field empty.
            if (!repondue && !juxtapose) {
                auto* dq = dynamic_cast<const TDVQuanti*>(element);
                if (dq != nullptr && std::isfinite(dq->Defaut()) && dq->Defaut() != 0)
                    texte = QString::number(dq->Defaut());
            }
            e->setText(texte);
            // textEdited fires only for the user's typing, not for setText, so filling this field
            // from code does not call EditNumChange.
            connect(e, &QLineEdit::textEdited, this, CommandeGardee(this, [this, e] { EditNumChange(e); }));
            e->setProperty("SortieTableau", 5);
            editeur = e;
        }
    } else if (dynamic_cast<TvultarDate*>(q) != nullptr) {
        // Changes the question itself, not just its widget: the setting remains after the editor
        // is gone. The time branch does the same.
        q->regroupe = 5;
        QLineEdit* e = ligne(10);
        e->setText(initial);
        if (!juxtapose)
            e->setFixedWidth(LargeurEditeurTableau(e, 10));
        e->setProperty("SortieTableau", 6);
        editeur = e;
    } else if (dynamic_cast<TvultarHeure*>(q) != nullptr) {
        q->regroupe = 9;
        QLineEdit* e = ligne(8);
        e->setText(initial);
        if (!juxtapose)
            e->setFixedWidth(LargeurEditeurTableau(e, 8));
        else
            connect(e, &QLineEdit::textChanged, this,
                    CommandeGardee(this, [this, e] { EditHeureChange(e); }));
        e->setProperty("SortieTableau", 7);
        editeur = e;
    } else {
        // Remaining types share the text marker, with neither a length limit nor a fixed width.
        QLineEdit* e = ligne(0);
        e->setText(initial);
        if (juxtapose)
            connect(e, &QLineEdit::textChanged, this, CommandeGardee(this, [this, e] { EditTextChange(e); }));
        e->setProperty("SortieTableau", 1);
        editeur = e;
    }
    editeur->setObjectName(QStringLiteral("EditeurTableau%1").arg(FOrdreTab));
    // Incremented only here, after the name was built, so the object name and OrdreTab carry the
    // same number.
    editeur->setProperty("OrdreTab", FOrdreTab++);
    editeur->setProperty("Tag", QVariant());
    editeur->installEventFilter(this);
    // A list receives its mouse events on its viewport, so a filter on the list alone would miss
    // the clicks.
    if (auto* l = qobject_cast<QListWidget*>(editeur))
        l->viewport()->installEventFilter(this);
    if (auto* e = qobject_cast<QLineEdit*>(editeur))
        ChampReponse::BipSurRefus(e);
    // A child added to a parent already on screen stays hidden until it is shown explicitly.
    editeur->show();
    return editeur;
}
