// Behaviour of survey elements: names, sizes, pictograms, scores, copies,
// translations, the refresh walk and the classic question.
#include "base/tcellule.h"
#include "classeshautes.h"
#include "fakedocumentdv.h"
#include "platform/tmemorystream.h"
#include "questionnaire/tstxconditionnel.h"
#include "questionnaire/tstxquestionp.h"
#include "questionnaire/tvultarquali.h"
#include "support/golden.h"
#include "support/renumerotationessai.h"
#include "survey/model/classesobjetsdv.h"
#include "survey/model/ilisteelementstableau.h"
#include "survey/model/registersurveymodel.h"
#include "survey/model/tinfoobjetdv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Another class of the family, for copies between classes.
class TElementEssai : public TObjetDV
{
public:
    // The declared name is what ClassName returns, which lets the source document test tell the
    // replacement from the element it replaced.
    DECLARE_CLASS_NAME(TElementEssai, TObjetDV)
    using TObjetDV::TObjetDV;
};

class ObjetDV : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // SetUp runs before each test of the fixture, so these registrations are repeated for the
        // same classes within one process.
        RegisterSurveyModelClasses();
        RegisterClassesHautes();
        RegisterObjetDV<TElementEssai>();
    }
};

// Makes a parent with one child per pair, in the order given, so a pair's position is also the
// child's index. The second value marks the score as blank: {9, true} is a child holding 9 that
// the extremes must ignore.
std::unique_ptr<TObjetDV> AvecScores(std::initializer_list<std::pair<double, bool>> scores)
{
    auto e = CreateObjetDV<TObjetDV>(nullptr);
    for (const auto& [score, vierge] : scores) {
        auto enfant = CreateObjetDV<TObjetDV>(nullptr);
        enfant->SetScore(score);
        enfant->SetIsScoreVierge(vierge);
        e->AddChild(std::move(enfant));
    }
    return e;
}

// A change notice of an insertion after question 4 in a 20-question document.
void Insertion(TInfoObjetDV& info)
{
    // The notice does not own its renumbering: it outlives the notice.
    static const TRenumerotationQuestions renumerotation = RenumerotationDecalee(4, 1, 20);
    // With this renumbering a reference to question 3 stays, 5 becomes 6 and 9 becomes 10. The
    // kind is set twice because the walk reads both the current and the original one; a test may
    // override either setting after this call.
    info.SetTypeModif(TTMajQuestionnaire::ttmInsert);
    info.SetTypeModifOriginal(TTMajQuestionnaire::ttmInsert);
    info.SetNbQuest(20);
    info.SetRenumerotation(&renumerotation);
}

} // namespace

// The default name comes from the question number, 12, while the zone names come from the absolute
// index, 4. The two numbers differ on purpose here so that a mix-up would show.
TEST_F(ObjetDV, NamesAndFontSizesOfThePage)
{
    auto e = CreateObjetDV<TObjetDV>(nullptr);
    e->SetNoVulQuestion(12);
    e->SetAbsoluteIndex(4);
    EXPECT_EQ(e->NameHTML(), QStringLiteral("Q12"));
    EXPECT_EQ(e->GetNamesHTMLToTest(), QStringLiteral("\"Q12\""));
    EXPECT_EQ(e->GetNomZoneObligatoire(), QStringLiteral("idx4"));
    EXPECT_EQ(e->GetZoneIdx(), QStringLiteral("IdxZone4"));
    QString zone;
    e->GetHTMLZoneReponse(QStringLiteral("x"), zone);
    EXPECT_EQ(zone, QStringLiteral("<div id=\"IdxRepZone4\">x</div>"));
    e->SetNameHTML(QStringLiteral("AGE"));
    EXPECT_EQ(e->GetNamesHTMLToTest(), QStringLiteral("\"AGE\""));

    // The pairs sit on the edges of the steps: 17 points still gives 4 and 18 gives 5. From 36 up
    // to 1000 the result is 7, and 1001 falls back to 3, the same value as for an element without
    // a font.
    const std::pair<int, int> tailles[] = {{9, 1},  {10, 2}, {11, 2}, {12, 3}, {13, 3},   {14, 4},
                                           {17, 4}, {18, 5}, {24, 6}, {36, 7}, {1000, 7}, {1001, 3}};
    for (const auto& [points, html] : tailles) {
        SCOPED_TRACE(points);
        e->Font->SetSize(points);
        EXPECT_EQ(e->GetFontSizeHTML(), html);
    }
    e->Font.reset();
    EXPECT_EQ(e->GetFontSizeHTML(), 3);
}

TEST_F(ObjetDV, TextGoesIntoATableCellInPlaceOfItsBlankMark)
{
    // The blank mark gives way to the first text that is not empty; later texts are appended.
    // Adding an empty text must leave the mark, otherwise the cell would end up with no content at
    // all.
    TCellule cellule;
    cellule.Html = QStringLiteral("&NBSP;");
    TCstmObjetDV::AjouteHTMLCellule(cellule, QString());
    EXPECT_EQ(cellule.Html, QStringLiteral("&NBSP;"));
    TCstmObjetDV::AjouteHTMLCellule(cellule, QStringLiteral("<b>"));
    EXPECT_EQ(cellule.Html, QStringLiteral("<b>"));
    TCstmObjetDV::AjouteHTMLCellule(cellule, QStringLiteral("Age"));
    EXPECT_EQ(cellule.Html, QStringLiteral("<b>Age"));
}

// Blanks around the number are accepted, so "{P= 5 }" gives Pict5.gif. Letters or an unclosed
// brace give an empty path. The model folder is not created here, so its path is built without the
// file having to exist.
TEST_F(ObjetDV, APictogramMarkNamesAFileOfTheModelFolder)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString mod = dossier.path() + QStringLiteral("/MOD/");
    TFauxDocumentDV document;
    document.FPathMod = mod;
    struct Cas
    {
        const char* texte;
        QString attendu;
    };
    const Cas cas[] = {
        {"Age {P= 5 } ?", mod + QStringLiteral("Pict5.gif")},
        {"{P=12}", mod + QStringLiteral("Pict12.gif")},
        {"{P=a}", QString()},
        {"{P=5", QString()},
        {"sans marque", QString()},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        auto e = CreateObjetDV<TObjetDV>(&document, QString::fromUtf8(c.texte));
        EXPECT_EQ(e->GetPictogramme(), c.attendu);
    }

    // Without a document there is no model folder.
    auto seul = CreateObjetDV<TObjetDV>(nullptr, QStringLiteral("{P=5}"));
    EXPECT_TRUE(seul->GetPictogramme().isEmpty());

    // A pictogram beside an existing document file wins; what was computed
    // is kept even when the text changes.
    document.FFichier = dossier.path() + QStringLiteral("/ENQ.fge");
    QFile(document.FFichier).open(QIODevice::WriteOnly);
    // Opening for writing creates an empty file, and the temporary QFile closes it at the end of
    // the statement. This pictogram has the same name as the one expected in the model folder, so
    // the result shows which folder was preferred.
    QFile(dossier.path() + QStringLiteral("/Pict5.gif")).open(QIODevice::WriteOnly);
    auto e = CreateObjetDV<TObjetDV>(&document, QStringLiteral("{P=5}"));
    EXPECT_EQ(e->GetPictogramme(), dossier.path() + QStringLiteral("/Pict5.gif"));
    e->LeTexte(QStringLiteral("{P=6}"));
    EXPECT_EQ(e->GetPictogramme(), dossier.path() + QStringLiteral("/Pict5.gif"));
}

TEST_F(ObjetDV, ScoreExtremesSkipBlankScores)
{
    auto e = AvecScores({{2, false}, {5, false}, {5, false}});
    EXPECT_EQ(e->ScoreMax(), 5);
    EXPECT_EQ(e->FilsScoreMax(), 1); // the first of equal scores
    EXPECT_EQ(e->ScoreMin(), 2);
    EXPECT_EQ(e->FilsScoreMin(), 0);
    // The total is the highest score, 5, and not the sum of the three, 12.
    EXPECT_EQ(e->GetTotal(), 5);

    // With every score blank both extremes are 0, which is also a possible score. The child index
    // of -1 is what tells the two situations apart.
    auto vierges = AvecScores({{2, true}, {5, true}});
    EXPECT_EQ(vierges->ScoreMax(), 0);
    EXPECT_EQ(vierges->FilsScoreMax(), -1);
    EXPECT_EQ(vierges->ScoreMin(), 0);
    EXPECT_EQ(vierges->FilsScoreMin(), -1);

    // The search has to start from the first score that counts. Starting from 0 would beat both -3
    // and -1 and give no child, and counting the blank 9 would give child 1.
    auto negatifs = AvecScores({{-3, false}, {9, true}, {-1, false}});
    EXPECT_EQ(negatifs->ScoreMax(), -1);
    EXPECT_EQ(negatifs->FilsScoreMax(), 2);
}

TEST_F(ObjetDV, CopyKinds)
{
    auto source = AvecScores({{1, false}, {4, false}});
    source->LeTexte(QStringLiteral("Source"));
    source->SetBranchement(9);
    source->SetTailleCase(33);
    source->Fils(0)->LeTexte(QStringLiteral("Oui"));
    source->SetProfilQuestion(QStringLiteral("profil"));
    // No set was added to this new element, yet asking for one by class name gives a set to fill
    // in.
    TPropAppli* jeu = source->Propriete().GetPropAppli(QStringLiteral("TPropAppli"));
    ASSERT_TRUE(jeu);
    jeu->SetIdentificateur(QStringLiteral("ident"));

    // Everything: the children come as new objects of their classes.
    auto cible = CreateObjetDV<TObjetDV>(nullptr);
    cible->Assign(*source, TTypeCopie::tcAll);
    // The count is asserted before the children are read, since Fils(0) and Fils(1) below rely on
    // there being two. The children and property sets must be different objects from the source's,
    // because each element owns its own.
    ASSERT_EQ(cible->Count(), 2);
    EXPECT_NE(cible->Fils(0), source->Fils(0));
    EXPECT_EQ(cible->Fils(0)->Texte(), QStringLiteral("Oui"));
    EXPECT_EQ(cible->Fils(1)->Score(), 4);
    EXPECT_EQ(cible->Fils(1)->Parent(), cible.get());
    EXPECT_EQ(cible->Texte(), QStringLiteral("Source"));
    EXPECT_EQ(cible->Branchement(), 9);
    EXPECT_EQ(cible->ProfilQuestion(), QStringLiteral("profil"));
    ASSERT_EQ(cible->Propriete().Count(), 1);
    EXPECT_NE(cible->Propriete().GetItem(0), jeu);
    EXPECT_EQ(cible->Propriete().GetItem(0)->Identificateur(), QStringLiteral("ident"));

    // Without tcAll the text stays; another class keeps its property sets.
    auto autre = CreateObjetDV<TElementEssai>(nullptr, QStringLiteral("Autre"));
    // The attributes cross between classes, so the jump of 9 arrives, but the text and the
    // property set do not.
    autre->Assign(*source, TTypeCopie::tcAttribut);
    EXPECT_EQ(autre->Texte(), QStringLiteral("Autre"));
    EXPECT_EQ(autre->Branchement(), 9);
    EXPECT_EQ(autre->Propriete().Count(), 0);

    // Through the base operation only the base fields are copied.
    auto base = CreateObjetDV<TObjetDV>(nullptr);
    // The object is unchanged; the type of the reference is what selects the narrower copy. The
    // cell size of 33 and the text come over, while the jump stays 0 and the two children are left
    // behind.
    const TCstmObjetDV& commeBase = *source;
    base->CopySource(commeBase, TTypeCopie::tcAll);
    EXPECT_EQ(base->Texte(), QStringLiteral("Source"));
    EXPECT_EQ(base->TailleCase(), 33);
    EXPECT_EQ(base->Branchement(), 0);
    EXPECT_EQ(base->Count(), 0);

    // Notes only: the scores, the children's included, and nothing else.
    auto notes = AvecScores({{0, false}, {0, false}, {0, false}});
    // The source's children score 1 and 4. The target has three, so the first two pair up by
    // position and the third takes 1 from the source's first child. The target keeps its own
    // number of children.
    notes->Assign(*source, TTypeCopie::tcAttrNotes);
    EXPECT_EQ(notes->Fils(1)->Score(), 4);
    EXPECT_EQ(notes->Fils(2)->Score(), 1); // extra children copy the first one
    EXPECT_EQ(notes->Branchement(), 0);
    EXPECT_EQ(notes->TailleCase(), -1);

    // A copy onto itself keeps the children.
    source->Assign(*source, TTypeCopie::tcAll);
    // Clearing the target's children before reading the source's would empty both here, since they
    // are the same list.
    EXPECT_EQ(source->Count(), 2);
}

TEST_F(ObjetDV, TheLabelReadsTheActiveLanguageWhenTheDocumentTranslates)
{
    TFauxDocumentDV document;
    auto e = CreateObjetDV<TObjetDV>(&document, QStringLiteral("Bonjour"));
    e->Traduction().AddLangueEtMessage(QStringLiteral("ENG"), QStringLiteral("Hello"));
    struct Cas
    {
        bool traduire;
        const char* active;
        const char* attendu;
    };
    // Only the second case reads the translation: it needs both a document that translates and an
    // entry for the active language. FRA and DEU have no entry, so the element's own text is the
    // fallback.
    const Cas cas[] = {{false, "ENG", "Bonjour"},
                       {true, "ENG", "Hello"},
                       {true, "FRA", "Bonjour"},
                       {true, "DEU", "Bonjour"}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.active);
        document.FTraduire = c.traduire;
        document.FLangueActive = QString::fromLatin1(c.active);
        EXPECT_EQ(e->GetLibelle(), QString::fromLatin1(c.attendu));
    }
    auto seul = CreateObjetDV<TObjetDV>(nullptr, QStringLiteral("Seul"));
    EXPECT_EQ(seul->GetLibelle(), QStringLiteral("Seul"));

    // Writing goes to the active language's translation when there is one.
    document.FTraduire = true;
    // English has an entry, so "Hi" replaces it and the base text stays. German has none, so
    // "Salut" overwrites the base text and the field name with it. From then on it is also what
    // other languages without an entry show.
    document.FLangueActive = QStringLiteral("ENG");
    e->SetLibelle(QStringLiteral("Hi"));
    EXPECT_EQ(e->Texte(), QStringLiteral("Bonjour"));
    EXPECT_EQ(e->GetLibelle(), QStringLiteral("Hi"));
    document.FLangueActive = QStringLiteral("DEU");
    e->SetLibelle(QStringLiteral("Salut"));
    EXPECT_EQ(e->Texte(), QStringLiteral("Salut"));
    EXPECT_EQ(e->FFieldName, QStringLiteral("Salut"));
}

// With an edit's renumbering the walk moves the text's references; the
// answer markers "#n" are the label's own, which the document translates.
// Without one (a page added, nothing asked) nothing moves.
TEST_F(ObjetDV, TheRefreshWalkRenumbersTheReferencesOfTheText)
{
    struct Cas
    {
        bool renumerotation;
        TTMajQuestionnaire kind;
        const char* attendu;
    };
    // Numbers on both sides of the insertion point are mixed in: 3 must stay while 5, 8 and 9 go
    // up by one. The bare Q5 is not in brackets and therefore is plain text.
    const QString texte = QStringLiteral("[Q5] Q5 #5 [V9] [REPL5] [JVSREPL8] [S C5] [L B5] [Q3]");
    const Cas cas[] = {
        {true, TTMajQuestionnaire::ttmInsert, "[Q6] Q5 #5 [V10] [REPL6] [JVSREPL9] [S C6] [L B6] [Q3]"},
        {false, TTMajQuestionnaire::ttmNone, "[Q5] Q5 #5 [V9] [REPL5] [JVSREPL8] [S C5] [L B5] [Q3]"},
        {false, TTMajQuestionnaire::ttmAddPage, "[Q5] Q5 #5 [V9] [REPL5] [JVSREPL8] [S C5] [L B5] [Q3]"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        auto e = CreateObjetDV<TObjetDV>(nullptr, texte);
        TInfoObjetDV info(nullptr);
        Insertion(info);
        // The shared notice is filled first and then narrowed to the case. The original kind
        // remains an insertion in all three, so the unchanged texts depend on the renumbering
        // being absent.
        info.SetTypeModif(c.kind);
        if (!c.renumerotation)
            info.SetRenumerotation(nullptr);
        e->Actualise(info);
        EXPECT_EQ(e->Texte(), QString::fromUtf8(c.attendu));
    }
}

TEST_F(ObjetDV, TheRefreshWalkNumbersTheElementAndBuildsThePages)
{
    TFauxDocumentDV document;
    document.FAffCondIndexAbsolu = true;
    document.FDestinations = {3};
    // The table is declared before the element because the two end up holding plain pointers to
    // each other; it is destroyed after the element.
    auto tableau = CreateObjetDV<TDVDebTableau>(&document);
    auto e = CreateObjetDV<TObjetDV>(&document, QStringLiteral("Q"));
    e->SetBranchement(6);
    auto saut = CreateObjetDV<TDVSautDePage>(&document);

    TInfoObjetDV info(&document);
    Insertion(info);
    info.SetAbsoluteIndex(3);
    info.SetPageEnCours(2);
    info.SetNoVulQuestion(7);
    info.ObjInfoStructureDV().SetTableau(tableau.get());
    // The walk starts at index 3 and the element has no children, so the last index used is also
    // 3. The notice carries question number 7, but this element takes 0, and the 7 is put back for
    // whatever follows.
    EXPECT_EQ(e->MajDesElements(info), 3);
    EXPECT_EQ(info.NoVulQuestion(), 7); // restored after the element took 0
    EXPECT_EQ(e->AbsoluteIndex(), 3);
    EXPECT_EQ(e->NoPage(), 2);
    EXPECT_EQ(e->NoVulQuestion(), 0);
    // The jump is the element's own reference: the document translates it.
    EXPECT_EQ(e->Branchement(), 6);
    EXPECT_TRUE(e->AffichageConditionnel());
    EXPECT_EQ(e->GetObjInfoStructure()->Tableau(), tableau.get());
    EXPECT_EQ(tableau->FElements, QList<TObjetDV*>{e.get()});
    EXPECT_EQ(info.ElementsPageBreak(), QList<TObjetDV*>{e.get()});
    EXPECT_EQ(info.ElementsSautDePage(), QList<TObjetDV*>{e.get()});
    // One entry describes a page: the second integer is the index of its first element, 3, and the
    // third is the index that closes it, -1 as long as the page is open.
    ASSERT_EQ(info.ListPages().Count(), 1);
    EXPECT_EQ(info.ListPages().GetEntier2(0), 3);
    EXPECT_EQ(info.ListPages().GetEntier3(0), -1);

    // A page break closes its page and leaves the table.
    info.SetAbsoluteIndex(4);
    // The notice still names the table when the break is visited. The break takes index 4 and
    // writes it as the end of the open page, so the number of pages stays at one.
    saut->Actualise(info);
    EXPECT_EQ(saut->GetObjInfoStructure()->Tableau(), nullptr);
    EXPECT_EQ(info.ElementsPageBreak().size(), 1);
    EXPECT_EQ(info.ListPages().Count(), 1);
    EXPECT_EQ(info.ListPages().GetEntier3(0), 4);

    // Designated by question number when the conditions do not use indexes.
    document.FAffCondIndexAbsolu = false;
    info.SetNoVulQuestion(8);
    // The destinations still hold 3 alone while the notice now gives question number 8, so nothing
    // designates the element any more and the earlier mark must be taken off.
    e->Actualise(info);
    EXPECT_FALSE(e->AffichageConditionnel());
}

TEST_F(ObjetDV, TheOriginalOfATargetCopyFollowsTheSourceDocument)
{
    TFauxDocumentDV source;
    for (int i = 0; i < 3; ++i)
        source.Ajoute(CreateObjetDV<TObjetDV>(&source, QStringLiteral("S%1").arg(i)));
    TFauxDocumentDV cible;
    cible.FSource = &source;

    // Stored with the index of its original, the element loads without it.
    auto modele = CreateObjetDV<TObjetDV>(nullptr);
    modele->SetODVOriginal(source.GetObjetDV(1));
    TMemoryStream flux;
    modele->SaveToStream(flux);
    // Writing leaves the position at the end of the stream, so it has to go back to the start
    // before the element can be read.
    flux.SetPosition(0);
    auto e = TObjetDV::CreateODVFromStream(&cible, flux);
    ASSERT_TRUE(e);
    // Loading keeps just the number that was read. The pointer stays null until a notice of kind
    // ttmLoad is handled, because the source's elements are found through the document.
    EXPECT_EQ(e->ODVOriginalIdxLu(), 1);
    EXPECT_EQ(e->ODVOriginal(), nullptr);

    // The notices of this test are built on the source document, not on the target that owns the
    // element: the change happens in the source and the copy reacts to it.
    TInfoObjetDV chargement(&source);
    chargement.SetTypeModifOriginal(TTMajQuestionnaire::ttmLoad);
    e->Actualise(chargement);
    EXPECT_EQ(e->ODVOriginal(), source.GetObjetDV(1));

    // A change of type hands the reference to the element that replaced it.
    std::unique_ptr<TObjetDV> ancien = source.Remplace(1, CreateObjetDV<TElementEssai>(&source));
    TInfoObjetDV changement(&source);
    changement.SetTypeModifOriginal(TTMajQuestionnaire::ttmChangeType);
    // Until this notice is handled the element still points to the object taken out of the source.
    // The local owner keeps that object alive, so the reference can be compared with the sender.
    changement.SetSenderObjDV(ancien.get());
    e->Actualise(changement);
    EXPECT_EQ(e->ODVOriginal(), source.GetObjetDV(1));
    EXPECT_EQ(e->ODVOriginal()->ClassName(), QStringLiteral("TElementEssai"));

    // Deleting another element keeps it; deleting the original drops it.
    TInfoObjetDV suppression(&source);
    suppression.SetTypeModifOriginal(TTMajQuestionnaire::ttmDelete);
    // The sender is still in the source when the notice goes out, so a deletion is announced
    // before the element is destroyed.
    suppression.SetSenderObjDV(source.GetObjetDV(2));
    e->Actualise(suppression);
    EXPECT_EQ(e->ODVOriginal(), source.GetObjetDV(1));
    suppression.SetSenderObjDV(source.GetObjetDV(1));
    e->Actualise(suppression);
    EXPECT_EQ(e->ODVOriginal(), nullptr);
    EXPECT_EQ(e->ODVOriginalIdx(), -1);

    // An index outside the source resolves to nothing.
    auto horsBornes = CreateObjetDV<TObjetDV>(nullptr);
    auto loin = CreateObjetDV<TObjetDV>(nullptr);
    // The source holds three elements, indexes 0 to 2, so 9 is well past the end. The number is
    // saved like a valid one and fails to resolve only during the load walk.
    loin->SetAbsoluteIndex(9);
    horsBornes->SetODVOriginal(loin.get());
    TMemoryStream flux2;
    horsBornes->SaveToStream(flux2);
    flux2.SetPosition(0);
    auto e2 = TObjetDV::CreateODVFromStream(&cible, flux2);
    e2->Actualise(chargement);
    EXPECT_EQ(e2->ODVOriginal(), nullptr);
}

TEST_F(ObjetDV, InactivityAndItsSavedState)
{
    TFauxDocumentDV document;
    auto theme = CreateObjetDV<TDVTheme>(&document);
    theme->SetInactif(true);
    auto e = CreateObjetDV<TObjetDV>(&document);
    // The element itself is active; the inactivity comes from its theme, which it reaches through
    // a plain pointer. The theme is declared first so that it outlives the element.
    e->GetObjInfoStructure()->SetTheme(theme.get());
    struct Cas
    {
        TTypeModUtilisation mode;
        bool inactif;
        bool modInactif;
    };
    // The theme counts in three of the four modes, and the web preview ignores it. Execution
    // separates the two predicates: the element is inactive, but the mode is not one of those that
    // IsModInactif accepts.
    const Cas cas[] = {
        {TTypeModUtilisation::tmuDeploiement, true, true},
        {TTypeModUtilisation::tmuExecution, true, false},
        {TTypeModUtilisation::tmuApercuDeploiement, true, true},
        {TTypeModUtilisation::tmuApercuWeb, false, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        document.FMode = c.mode;
        EXPECT_EQ(e->Inactif(), c.inactif);
        EXPECT_EQ(e->IsModInactif(), c.modInactif);
    }

    // Saved in deployment mode, the element keeps its own state: active.
    document.FMode = TTypeModUtilisation::tmuDeploiement;
    // At this point Inactif() answers true because of the theme. Saving that answer would make the
    // inactivity permanent, so the element's own state is what must be written. The copy is read
    // into a new document and has no theme, which leaves its own state visible.
    TMemoryStream flux;
    e->SaveToStream(flux);
    flux.SetPosition(0);
    TFauxDocumentDV relu;
    auto lu = TObjetDV::CreateODVFromStream(&relu, flux);
    ASSERT_TRUE(lu);
    EXPECT_FALSE(lu->Inactif());
}

TEST_F(ObjetDV, ModePredicates)
{
    using enum TTypeModUtilisation;
    TFauxDocumentDV document;
    auto e = CreateObjetDV<TObjetDV>(&document);
    struct Cas
    {
        TTypeModUtilisation mode;
        bool impressionPapier, impressionHTML, element, statique, edition;
    };
    // The modes overlap without nesting neatly. Both paper modes are also HTML printing, static
    // and edition, while tmuImpression is printing and edition but not static. A question preview
    // is static and a page preview is not, though both are element previews.
    const Cas cas[] = {
        {tmuDeploiement, false, false, false, false, false},
        {tmuImpression, false, true, false, false, true},
        {tmuApercuEdition, false, false, false, true, true},
        {tmuApercuEnLigne, false, false, false, true, true},
        {tmuImpressionPapier, true, true, false, true, true},
        {tmuEditionImpressionPapier, true, true, false, true, true},
        {tmuExecution, false, false, false, false, false},
        {tmuApercuQuestion, false, false, true, true, false},
        {tmuApercuDeploiement, false, false, false, true, false},
        {tmuApercuPage, false, false, true, false, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        document.FMode = c.mode;
        EXPECT_EQ(e->IsModImpressionPapier(), c.impressionPapier);
        EXPECT_EQ(e->IsModImpressionHTML(), c.impressionHTML);
        EXPECT_EQ(e->IsModApercuElement(), c.element);
        EXPECT_EQ(e->IsModStatic(), c.statique);
        EXPECT_EQ(e->IsModEditionHTML(), c.edition);
    }
    // CAMI comes from the document's exploitation type and not from its mode, which is still the
    // last one of the table.
    document.FExploitation = TTypeExploitation::teCAMI;
    EXPECT_TRUE(e->IsModCAMI());
    // Without a document there is no mode to read, and the predicates answer false.
    auto seul = CreateObjetDV<TObjetDV>(nullptr);
    EXPECT_FALSE(seul->IsModDeploiement());
    EXPECT_FALSE(seul->IsModCAMI());
}

TEST_F(ObjetDV, ChildrenKeepTheirPositionsInStep)
{
    TFauxDocumentDV document;
    auto e = CreateObjetDV<TObjetDV>(nullptr);
    for (const char* t : {"A", "B", "C"})
        e->AddChild(CreateObjetDV<TObjetDV>(nullptr, QString::fromLatin1(t)));
    // A B C becomes A X B C, and moving position 3 to the front gives C A X B. The loop checks
    // after both operations that each stored index matches the real position.
    e->InsertChild(1, CreateObjetDV<TObjetDV>(nullptr, QStringLiteral("X")));
    e->MoveChild(3, 0);
    QString ordre;
    for (int i = 0; i < e->Count(); ++i) {
        ordre += e->Fils(i)->Texte();
        EXPECT_EQ(e->Fils(i)->IdxChild(), i);
        EXPECT_EQ(e->Fils(i)->Parent(), e.get());
    }
    EXPECT_EQ(ordre, QStringLiteral("CAXB"));

    // Delete hands the child over to the caller and clears its parent. C X B remain, but X, now at
    // position 1, still says 2: after a deletion the stored index cannot be used as a position.
    std::unique_ptr<TObjetDV> sorti = e->Delete(1);
    EXPECT_EQ(sorti->Texte(), QStringLiteral("A"));
    EXPECT_EQ(sorti->Parent(), nullptr);
    EXPECT_EQ(e->Fils(1)->IdxChild(), 2); // not renumbered
    EXPECT_EQ(e->LastChild()->Texte(), QStringLiteral("B"));

    e->SetOwner(&document);
    EXPECT_EQ(e->Fils(2)->Owner(), &document);
    e->Clear();
    EXPECT_EQ(e->Count(), 0);
}

TEST_F(ObjetDV, ANewTextMarksTheDocumentAndAnnouncesTheChange)
{
    TFauxDocumentDV document;
    auto e = CreateObjetDV<TObjetDV>(&document, QStringLiteral("Avant"));
    // Setting the same text is no change: the document is not marked and nothing is announced.
    e->MajTexte(QStringLiteral("Avant"));
    EXPECT_FALSE(document.FModified);
    EXPECT_TRUE(document.FAnnonces.isEmpty());
    e->MajTexte(QStringLiteral("Apr\u00E8s"));
    EXPECT_TRUE(document.FModified);
    ASSERT_EQ(document.FAnnonces.size(), 1);
    EXPECT_EQ(document.FAnnonces[0].first, e.get());
    EXPECT_EQ(document.FAnnonces[0].second, TTMajQuestionnaire::ttmModifLibelle);
    EXPECT_EQ(e->Texte(), QStringLiteral("Apr\u00E8s"));
    // Unlike SetLibelle, which also writes the field name when it changes the base text, MajTexte
    // leaves the field name as it was.
    EXPECT_EQ(e->FFieldName, QStringLiteral("Avant"));
}

TEST_F(ObjetDV, DocumentSettingsAppliedOnCreation)
{
    QTemporaryDir dossier;
    TFauxDocumentDV document;
    // The flags choose which document settings a new element takes. The table bullet is not among
    // them, so its use stays off.
    document.FOptChanges = TOptChange::topSautDeLigne | TOptChange::topPuceQuest;
    document.FNbSautDeLigne = 4;
    document.FFichier = dossier.path() + QStringLiteral("/ENQ.fge");
    document.FPuceQuest = QStringLiteral("puce.gif");
    QFile(dossier.path() + QStringLiteral("/puce.gif")).open(QIODevice::WriteOnly);
    auto e = CreateObjetDV<TObjetDV>(&document);
    EXPECT_EQ(e->NbSautDeLigne(), 4);
    EXPECT_TRUE(e->UsePuceQuestion());
    EXPECT_EQ(e->PuceQuestion(), dossier.path() + QStringLiteral("/puce.gif"));
    EXPECT_FALSE(e->UsePuceTableau());
}

TEST_F(ObjetDV, InformationsNameThePageOfTheElement)
{
    TFauxDocumentDV document;
    document.FPageCount = 3;
    document.FTitlePage = QStringLiteral(" Merci ");
    TObjetDV* p1 = document.Ajoute(CreateObjetDV<TObjetDV>(&document));
    // The document keeps ownership and gives back a base pointer; the cast goes to the class just
    // created on the same line.
    auto* saut = static_cast<TDVSautDePage*>(document.Ajoute(CreateObjetDV<TDVSautDePage>(&document)));
    saut->FTexteInformations = QStringLiteral("  Fin du bloc A  ");
    TObjetDV* p2 = document.Ajoute(CreateObjetDV<TObjetDV>(&document));
    TObjetDV* p3 = document.Ajoute(CreateObjetDV<TObjetDV>(&document));
    p1->SetNoPage(1);
    saut->SetNoPage(1);
    p2->SetNoPage(2);
    p3->SetNoPage(3);
    // Page 1 holds a page break, so the break's text names it. Page 2 has none and gets its
    // number. Page 3 equals the page count, so the closing title is used. Both texts lose their
    // outer blanks, and without a document the result is one empty line.
    EXPECT_EQ(p1->GetInformations().Text(), QStringLiteral("Fin du bloc A\r\n"));
    EXPECT_EQ(p2->GetInformations().Text(), QStringLiteral("Page No 2\r\n"));
    EXPECT_EQ(p3->GetInformations().Text(), QStringLiteral("Merci\r\n"));
    auto seul = CreateObjetDV<TObjetDV>(nullptr);
    EXPECT_EQ(seul->GetInformations().Text(), QStringLiteral("\r\n"));
}

TEST_F(ObjetDV, AClassicQuestionFillsTheElement)
{
    TvultarQuali q;
    q.FTitre.SetText(QStringLiteral("  Votre \u00E2ge ?  "));
    q.FReponses.SetText(QStringLiteral("Moins de 20\r\nPlus de 20"));
    // The first path entry gives the jump, 12.
    q.ChemineQ.push_back({12, ' '});
    q.Dek1 = QStringLiteral("c1");
    q.Dek2 = QStringLiteral("o1");
    q.Dekn1 = 2;
    q.Dek3 = QStringLiteral("c2");
    q.Dek4 = QStringLiteral("o2");
    q.Dekn2 = 3;
    q.LookUpTable = QStringLiteral("liste.csv");
    q.lookUpFrom = 4;
    q.LookUpTo = 5;
    q.Image = QStringLiteral("img.bmp");
    q.NumeroUnique = 42;
    q.SetInfSt(QStringLiteral("Aide"));
    q.SetCorrection(QStringLiteral("c\u00F4t\u00E9"));
    auto reglages = std::make_unique<TStxQuestionP>(0);
    reglages->NoPage = 3;
    reglages->ModifBase = true;
    // The settings object is moved into the question, so its fields are filled in before this
    // call. The page and the right to change the fill-in both come from it.
    q.AjouteStx(0, std::move(reglages));
    auto condition = std::make_unique<TStxConditionnel>(0);
    condition->Suite = 8;
    condition->Formule = QStringLiteral("Q2=1");
    q.AjouteStx(0, std::move(condition));

    auto e = CreateObjetDV<TObjetDV>(nullptr);
    // The first two of four children are remembered by address. The question has two answers, so
    // the last two children are dropped, and comparing pointers shows that the others were kept
    // and not rebuilt.
    TObjetDV* garde[2] = {};
    for (int i = 0; i < 4; ++i) {
        TObjetDV* enfant = e->Fils(e->AddChild(CreateObjetDV<TObjetDV>(nullptr)));
        if (i < 2)
            garde[i] = enfant;
    }
    EXPECT_TRUE(e->SetVultarQuestion(&q));
    EXPECT_EQ(e->Texte(), QStringLiteral("Votre \u00E2ge ?"));
    EXPECT_EQ(e->Branchement(), 12);
    EXPECT_EQ(e->ConstatQR(), QStringLiteral("c1"));
    EXPECT_EQ(e->ObservationQR(), QStringLiteral("o1"));
    EXPECT_EQ(e->NiveauQR(), 2);
    EXPECT_EQ(e->ConstatNR(), QStringLiteral("c2"));
    EXPECT_EQ(e->ObservationNR(), QStringLiteral("o2"));
    EXPECT_EQ(e->NiveauNR(), 3);
    EXPECT_EQ(e->FichierRemplissage(), QStringLiteral("liste.csv"));
    EXPECT_EQ(e->QuestionIndex(), 4);
    EXPECT_EQ(e->ColonneRemplissage(), 5);
    EXPECT_EQ(e->IndexRemplissage(), 1);
    EXPECT_EQ(e->ImageCorrection(), QStringLiteral("img.bmp"));
    EXPECT_TRUE(e->ModificationRemplissage());
    EXPECT_EQ(e->NoPageSMEP(), 3);
    EXPECT_EQ(e->NumeroUniqueDeQuestion(), 42);
    EXPECT_EQ(e->InformationQuestion(), QStringLiteral("Aide"));
    EXPECT_EQ(e->SuiteSiNotConditionnel(), 8);
    EXPECT_EQ(e->FormuleAffConditionnel(), QStringLiteral("Q2=1"));
    EXPECT_EQ(e->Corrige.Text(), QStringLiteral("c\u00F4t\u00E9\r\n"));
    // Two answers: the two first children stay, the same objects.
    ASSERT_EQ(e->Count(), 2);
    EXPECT_EQ(e->Fils(0), garde[0]);
    EXPECT_EQ(e->Fils(1), garde[1]);

    // Without entry settings the fill-in cannot be changed and has no page.
    TvultarQuali nue;
    // The same element is filled a second time, so what the first question left must be undone:
    // page 3 goes back to -1, the fill-in can no longer be changed, and with no answers the two
    // children go.
    EXPECT_TRUE(e->SetVultarQuestion(&nue));
    EXPECT_FALSE(e->ModificationRemplissage());
    EXPECT_EQ(e->NoPageSMEP(), -1);
    EXPECT_EQ(e->Count(), 0);
}
