// The inserted text in the page: plain or formatted, taken from a file line,
// laid into an HTML model, and as a row of a table of questions.
#include "blocspage.h"
#include "support/golden.h"
#include "survey/elements/tdvinserttexte.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class TexteSortie : public ::testing::Test
{
protected:
    void SetUp() override { RegisterBlocsPage(); }
};

// Bytes go out as given, without line-end translation, and the file closes when f goes out of
// scope, so the content is written when Ecrit returns. A failed ASSERT_TRUE leaves this function
// only: the test carries on, marked as failed.
void Ecrit(const QString& chemin, const QByteArray& contenu)
{
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenu);
}

} // namespace

TEST_F(TexteSortie, PlainFormattedAndFromAFileLine)
{
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("textes.txt"));
    // Each line is a number, a semicolon and the text. Number 3 occurs twice, and the first one is
    // expected. Taking 3 as a line position would give "autre" instead.
    Ecrit(fichier, "1;un\r\n3;trois <b>gras</b>\r\n3;autre\r\n");
    TLDVNode doc;
    ConstruitBlocs(doc, {"TDVInsertTexte"});
    auto* texte = ElementA<TDVInsertTexte>(doc, 0);
    texte->SetTexte(QStringLiteral("a < b"));
    texte->PosTxt = TPosTxt::tsCenter;

    TStringList l;
    texte->GetRepresentSaisieHTML(nullptr, l);
    // The count is asserted first so that the indexes 2 and 6 below exist.
    ASSERT_EQ(l.Count(), 13);
    EXPECT_EQ(l[2], QStringLiteral("<TD AlIGN=\"CENTER\">"));
    EXPECT_TRUE(l[6].contains(QStringLiteral("a &lt; b"))) << l[6];

    // Plain text goes as it is: no table, no font, no escaping.
    texte->IsPlainText = true;
    texte->UseTexte = false;
    texte->UseIdxFichTexte = true;
    texte->IdxFichTexte = 3;
    texte->FichTexte = fichier;
    l.Clear();
    texte->GetRepresentSaisieHTML(nullptr, l);
    EXPECT_EQ(LignesBlocs(l), QStringLiteral("trois <b>gras</b>"));
}

TEST_F(TexteSortie, ModelTakesTheTextInPlaceOfItsMarker)
{
    QTemporaryDir dossier;
    const QString avec = dossier.filePath(QStringLiteral("avec.htm"));
    const QString sans = dossier.filePath(QStringLiteral("sans.htm"));
    Ecrit(avec, "<div class=\"cadre\">[txt]</div>");
    Ecrit(sans, "<div class=\"cadre\">rien</div>");
    TLDVNode doc;
    ConstruitBlocs(doc, {"TDVInsertTexte"});
    auto* texte = ElementA<TDVInsertTexte>(doc, 0);
    texte->SetTexte(QStringLiteral("Bonjour"));
    // Plain text keeps the element's own table and font out of the result, leaving just the
    // model's markup around the text.
    texte->IsPlainText = true;
    struct Cas
    {
        QString modele;
        QString attendu;
    };
    const Cas cas[] = {{avec, QStringLiteral("<div class=\"cadre\">Bonjour</div>")},
                       // Without the marker the model comes without the text.
                       {sans, QStringLiteral("<div class=\"cadre\">rien</div>")}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.modele.toStdString());
        // The same element takes both models in turn, so the second case also shows that nothing
        // of the first result remains.
        texte->SetModeleHTML(c.modele);
        TStringList l;
        texte->GetRepresentSaisieHTML(nullptr, l);
        EXPECT_EQ(LignesBlocs(l), c.attendu);
    }
}

TEST_F(TexteSortie, RowOfATableAndZoneOnThePage)
{
    TLDVNode doc;
    // The text at index 1 stands inside the table and is written as a row; the one at index 3
    // stands after it and gets a zone of its own.
    ConstruitBlocs(doc, {"TDVDebTableau", "TDVInsertTexte", "TDVFinTableau", "TDVInsertTexte"});
    auto* ligne = ElementA<TDVInsertTexte>(doc, 1);
    ligne->SetTexte(QStringLiteral("Titre"));
    ligne->UseCouleurDeFond = true;
    // The colour has red in its low byte, while HTML puts red first: 0x0000FF is written FF0000.
    ligne->BackGround = 0x0000FF;
    TStringList l;
    ligne->GenTableau(nullptr, l, true, true);
    ASSERT_EQ(l.Count(), 5);
    // No choice question in the table: the row spans 2 columns.
    EXPECT_EQ(l[1], QStringLiteral("<TD colspan=\"2\" bgcolor=\"FF0000\">"));

    auto pages = PagesBlocs();
    GenereBloc(*doc.GetObjetDV(3), *pages);
    const TStringList& corps = pages->GetItem(0)->CorpsHTML;
    EXPECT_TRUE(corps[0].startsWith(QStringLiteral("<DIV")));
    EXPECT_EQ(corps[corps.Count() - 2], QStringLiteral("<BR>"));
    EXPECT_EQ(corps[corps.Count() - 1], QStringLiteral("</DIV>"));
}
