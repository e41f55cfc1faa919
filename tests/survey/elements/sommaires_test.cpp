// The summaries: the page summary's records and older blocks, its plain and
// template forms with the highlighted entry, the end of a theme-choice block
// and the sub-questionnaire summary.
#include "base/fontfunctions.h"
#include "base/webtext.h"
#include "blocspage.h"
#include "support/golden.h"
#include "survey/elements/sommaires.h"
#include "survey/model/fakedocumentdv.h"
#include "survey/model/tinfoobjetdv.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// The tests make summary elements write their HTML lines or binary blocks and compare them with
// exact expectations. SetUp registers the element classes first, because the tests create their
// elements by class name. Resume() hands out a page summary with three entries, the middle one
// hidden, and Lien() builds the expected link line from the summary's own font, so no font markup
// is fixed here. Tests that depend on page numbers, containers or references between elements
// build a small document instead and pick their element by its index.
class Sommaires : public ::testing::Test
{
protected:
    void SetUp() override { RegisterBlocsPage(); }

    // A summary with entries for pages 2, 3 (hidden) and 5.
    std::unique_ptr<TDVSommaireDVS> Resume(IDocumentDV* doc = nullptr)
    {
        // A null document stays null through the cast, so Resume() without argument gives a
        // summary that belongs to no document.
        auto e = ClassesObjetsDV().Create(QStringLiteral("TDVSommaireDVS"), dynamic_cast<TObject*>(doc),
                                          QString());
        // The registry returns the base type; release() passes ownership to the typed pointer, so
        // the object has one owner throughout.
        std::unique_ptr<TDVSommaireDVS> s(dynamic_cast<TDVSommaireDVS*>(e.release()));
        s->Info().Add(QStringLiteral("Début"), 2, true);
        s->Info().Add(QStringLiteral("Caché"), 3, false);
        s->Info().Add(QStringLiteral("Fin"), 5, true);
        return s;
    }

    static QString Lien(const TDVSommaireDVS& s, int page, const QString& texte)
    {
        return QStringLiteral("<A href=\"javascript:gotopage(%1,'true')\">").arg(page) +
               FormatTextePoliceHTML(*s.PoliceQuestions(), texte) + QStringLiteral("</A><BR>");
    }
};

} // namespace

TEST_F(Sommaires, PlainListNumbersOrLettersTheShownEntries)
{
    auto s = Resume();
    TStringList l;
    s->GetHTML(nullptr, l, false);
    // The hidden entry takes neither a line nor a number: "Fin" is third in the list but gets 2.
    EXPECT_EQ(l.ToQStringList(), (QStringList{Lien(*s, 2, QStringLiteral("1 - Début")),
                                              Lien(*s, 5, QStringLiteral("2 - Fin"))}));
    s->Presentation = TTypeSommPresent::tspLibelleMAJ;
    // Items() counts the hidden entry as well, so "Fin" is Items(2) here although its line is
    // l[1]. The flag changes the function called by that link to verifgotopage.
    s->Info().Items(2)->IsVerifAvtSubmit = true;
    l.Clear();
    s->GetHTML(nullptr, l, false);
    EXPECT_EQ(l[0], Lien(*s, 2, QStringLiteral("A - Début")));
    EXPECT_TRUE(l[1].startsWith(QStringLiteral("<A href=\"javascript:verifgotopage(5,'true')\">")))
        << l[1].toStdString();
}

TEST_F(Sommaires, TemplateHighlightsTheCurrentPagesEntry)
{
    QTemporaryDir dossier;
    const QString modele = dossier.filePath(QStringLiteral("sommaire.htm"));
    QFile f(modele);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Three marks for two shown entries, so that one mark is left over.
    f.write("<html><body><table><tr><td>[]</td><td>[]</td><td>[]</td></tr></table></body></html>");
    f.close();
    auto s = Resume();
    s->SetModele(modele);
    s->Presentation = TTypeSommPresent::tspLibelleMAJ;
    struct Cas
    {
        int page;
        const char* classe2;
        const char* classe5;
    };
    // The lit entry is the last shown one whose page is not past the current page. Page 4 lights
    // the entry of page 2, since the nearer entry, page 3, is hidden; page 1 comes before them all
    // and lights none.
    for (const Cas& c : {Cas{4, "mrlStyleOn", "mrlStyleOff"}, Cas{1, "mrlStyleOff", "mrlStyleOff"},
                         Cas{5, "mrlStyleOff", "mrlStyleOn"}}) {
        SCOPED_TRACE(c.page);
        s->SetPageEnCoursGeneration(c.page);
        TStringList l;
        s->GetHTML(nullptr, l, false);
        // Joined without separator, so that a match may run across two output lines.
        const QString texte = l.ToQStringList().join(QString());
        EXPECT_TRUE(texte.contains(QStringLiteral("onclick=\"gotopage(2,'true')\" class=\"%1\">A - Début")
                                       .arg(QLatin1String(c.classe2))))
            << texte.toStdString();
        EXPECT_TRUE(texte.contains(QStringLiteral("onclick=\"gotopage(5,'true')\" class=\"%1\">B - Fin")
                                       .arg(QLatin1String(c.classe5))))
            << texte.toStdString();
        EXPECT_TRUE(texte.contains(QStringLiteral("<td>[]</td>"))) << "a mark beyond the entries stays";
    }

    // Marks in plain text, without container: the whole link lines.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Opening with WriteOnly empties the file first. SetModele is not called again, so the
    // expected lines hold only if GetHTML reads the template anew.
    f.write("<html><body>Pages : []<br>et []</body></html>");
    f.close();
    TStringList l;
    s->GetHTML(nullptr, l, false);
    // The count is asserted first because l[2] is read below.
    ASSERT_EQ(l.Count(), 3);
    EXPECT_TRUE(l[0].startsWith(QStringLiteral("Pages : <a href=\"javascript:gotopage(2,'true')\">")))
        << l[0].toStdString();
    EXPECT_TRUE(l[2].startsWith(QStringLiteral("et <a href=\"javascript:gotopage(5,'true')\">")))
        << l[2].toStdString();
}

TEST_F(Sommaires, EntriesMoveOnlyAboveTheChangedPage)
{
    auto s = Resume();
    const struct
    {
        TTMajQuestionnaire genre;
        int page;
        QList<int> attendu;
    } cas[] = {{TTMajQuestionnaire::ttmAddPage, 3, {2, 3, 6}},
               {TTMajQuestionnaire::ttmDeletePage, 1, {1, 2, 5}},
               {TTMajQuestionnaire::ttmNone, 0, {1, 2, 5}}};
    // The cases share one summary and build on each other, so their order matters. Adding page 3
    // turns 2, 3, 5 into 2, 3, 6, as an entry on page 3 itself stays; deleting page 1 then lowers
    // all three to 1, 2, 5, which ttmNone leaves alone.
    for (const auto& c : cas) {
        TInfoObjetDV info(nullptr);
        info.SetTypeModif(c.genre);
        info.SetModifPage(c.page);
        s->Actualise(info);
        QList<int> pages;
        for (int i = 0; i < s->Info().Count(); ++i)
            pages << s->Info().Items(i)->NoPage;
        EXPECT_EQ(pages, c.attendu);
    }
}

TEST_F(Sommaires, OlderBlocksAndTheirLegacyEntries)
{
    TFauxDocumentDV doc;
    auto s = Resume(&doc);
    const QByteArray bloc = BlocPropre(*s);
    const QString police = PoliceVersTexte(*s->PoliceQuestions());
    // Builds the older record: one label, wide or ANSI, between its numbers and flag, then the
    // font as ANSI text. Nothing follows the font, so a reader looking for an entry list meets the
    // end of the block.
    auto legacy = [&](bool large) {
        TMemoryStream m;
        StreamWriteInt32(m, 1);
        if (large)
            StreamWriteWideStr(m, QStringLiteral("Ancien"));
        else
            StreamWriteAnsiStr(m, QStringLiteral("Ancien"));
        StreamWriteInt32(m, 7);
        StreamWriteBool(m, true);
        StreamWriteInt32(m, 1);
        StreamWriteAnsiStr(m, police);
        return m.Data();
    };
    // The minor version decides how the same bytes are read: ANSI label at 103, wide label at 104,
    // and from 105 the older entry is read past and dropped. At 104 a block with the entry list
    // gives the three entries of that list.
    const struct
    {
        const char* nom;
        quint32 mineur;
        QByteArray propre;
        QStringList libelles;
    } cas[] = {
        {"ANSI labels at 103", 103, legacy(false), {QStringLiteral("Ancien")}},
        {"ends after the font at 104", 104, legacy(true), {QStringLiteral("Ancien")}},
        {"entry list at 104",
         104,
         bloc,
         {QStringLiteral("Début"), QStringLiteral("Caché"), QStringLiteral("Fin")}},
        {"legacy dropped after 104", 105, legacy(true), {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        doc.FVersionMineur = c.mineur;
        // The element starts with the three entries of Resume(), so the expected lists also prove
        // that reading replaces what it held.
        auto relu = Resume(&doc);
        Relit(*relu, AvecBlocPropre(*relu, c.propre));
        QStringList libelles;
        for (int i = 0; i < relu->Info().Count(); ++i)
            libelles << relu->Info().Items(i)->LibelleStocke();
        EXPECT_EQ(libelles, c.libelles);
    }
    doc.FVersionMineur = 119;
    auto relu = Resume(&doc);
    Relit(*relu, AvecBlocPropre(*relu, bloc));
    EXPECT_TRUE(BytesEqual(bloc, BlocPropre(*relu)));
}

TEST_F(Sommaires, EndOfBlockLinksToThePageAfterIt)
{
    TLDVNode doc;
    doc.SetFichier(QStringLiteral("C:\\Etudes\\enquete.fge"));
    // The page break puts elements 2 to 4 on page 2. The end of the block closes that page, which
    // leaves element 5 on page 3.
    ConstruitBlocs(doc, {"TQuestionPage", "TDVSautDePage", "TDVSommaire", "TQuestionPage", "TDVFinSommaire",
                         "TQuestionPage"});
    auto* fin = ElementA<TDVFinSommaire>(doc, 4);
    ASSERT_EQ(fin->NoPage(), 2);
    EXPECT_EQ(fin->GetContainer(), doc.GetObjetDV(2));
    EXPECT_EQ(doc.GetObjetDV(5)->NoPage(), 3);
    TStringList l;
    fin->GetHTML(nullptr, l, true);
    ASSERT_EQ(l.Count(), 1);
    // Page 2 plus one, after the document's base name without folder or extension, gives
    // enquete_3.htm.
    EXPECT_TRUE(l[0].startsWith(QStringLiteral("<p><a href=\"enquete_3.htm\" onclick=\"GenCookie()\">")))
        << l[0].toStdString();
    EXPECT_TRUE(l[0].contains(QStringLiteral("Remplir le questionnaire")));
}

TEST_F(Sommaires, SubQuestionnaireSummary)
{
    TLDVNode doc;
    ConstruitBlocs(doc, {"TDVSousQuestionnaireV2", "TQuestionPage", "TDVFinSousQuestionnaireV2",
                         "TDVSautDePage", "TDVSommaireSsQuest"});
    auto* s = ElementA<TDVSommaireSsQuest>(doc, 4);
    // The block is one 32-bit index: FFFFFFFF is -1, no sub-questionnaire, and 00000000 is element
    // 0.
    EXPECT_TRUE(BytesEqual(Hex("FFFFFFFF"), BlocPropre(*s)));
    s->SetObjSsQuestionnaire(doc.GetObjetDV(0));
    EXPECT_TRUE(BytesEqual(Hex("00000000"), BlocPropre(*s)));

    auto pages = PagesBlocs(2);
    // NEWINDIV is already there before the element writes. The list expected below holds it once,
    // so the element adds just the two missing fields, after it.
    pages->GetItem(1)->TSLHiddenName.Add(
        QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"NEWINDIV\" VALUE=\"\">"));
    GenereBloc(*s, *pages, 1);
    EXPECT_EQ(pages->GetItem(1)->TSLHiddenName.ToQStringList(),
              (QStringList{QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"NEWINDIV\" VALUE=\"\">"),
                           QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"SSQUESTPG\" VALUE=\"\">"),
                           QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"SSQTO\" VALUE=\"\">")}));
    EXPECT_GT(pages->GetItem(1)->CorpsHTML.Count(), 0);

    // Changing the sub-questionnaire's type leaves the reference on the
    // element that replaced it; deleting that one drops it.
    TObjetDV* ancien = doc.GetObjetDV(0);
    ASSERT_TRUE(doc.ChangeType(ancien, QStringLiteral("TDVInsertTexte")));
    EXPECT_EQ(s->ObjSsQuestionnaire(), doc.GetObjetDV(0));
    // The old pointer serves here as an address to compare; it must not be dereferenced once
    // ChangeType has replaced the element.
    EXPECT_NE(s->ObjSsQuestionnaire(), ancien);
    EXPECT_TRUE(BytesEqual(Hex("00000000"), BlocPropre(*s)));
    doc.Delete(0);
    EXPECT_EQ(s->ObjSsQuestionnaire(), nullptr);
    EXPECT_EQ(s->IdxSsQuestionnaire(), -1);
}

TEST_F(Sommaires, ThemeChoiceBlockWritesItsContentsOrTheAuthorsPage)
{
    TLDVNode doc;
    doc.SetFichier(QStringLiteral("C:\\Etudes\\enquete.fge"));
    ConstruitBlocs(doc, {"TDVSommaire", "TDVInsertTexte", "TDVFinSommaire", "TQuestionPage"});
    auto* bloc = ElementA<TDVSommaire>(doc, 0);
    auto pages = PagesBlocs();
    // The opening element writes its contents itself and returns the index of TDVFinSommaire, 2,
    // so that the caller does not write them again.
    EXPECT_EQ(GenereBloc(*bloc, *pages), 2) << "the walk stops at the end of the block";
    const QString corps = LignesBlocs(pages->GetItem(0)->CorpsHTML);
    EXPECT_TRUE(corps.contains(QStringLiteral("<p><a href=\"enquete_2.htm\" onclick=\"GenCookie()\">")))
        << corps.toStdString();
    EXPECT_TRUE(pages->GetItem(0)->IsGenereHTML);

    QTemporaryDir dossier;
    QFile page(dossier.filePath(QStringLiteral("choix.htm")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    // An empty file is enough: what counts is that the author's page exists.
    page.close();
    bloc->PageHTMLExt = page.fileName();
    // A fresh page set, because the first one already holds the body written above.
    auto remplacee = PagesBlocs();
    GenereBloc(*bloc, *remplacee);
    EXPECT_EQ(remplacee->GetItem(0)->CorpsHTML.Count(), 0);
    EXPECT_FALSE(remplacee->GetItem(0)->IsGenereHTML);
}
