// Elements after a table start, copies of elements with their translations,
// and settings spread over the elements of one class.
#include "base/tobjlangue.h"
#include "support/golden.h"
#include "survey/document/documentessai.h"
#include "survey/model/fakedocumentdv.h"
#include "survey/scripts/parcoursdocument.h"

namespace {

// A class whose copy leaves the translations behind, as some element
// classes do; counts the copies it receives.
class TDVTestCopie : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVTestCopie, TObjetDV)
    using TObjetDV::CopySource;
    using TObjetDV::TObjetDV;
    // Runs the ordinary copy, then drops the translations it may have brought. A translation found
    // on a duplicate of this class was therefore put there by DupliqueObjetDV itself, after the
    // copy.
    void CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie) override
    {
        TObjetDV::CopySource(Source, TypeCopie);
        Traduction().Clear();
        ++Copies;
    }
    int Copies = 0;
};

// Not registered: it cannot be made by name.
class TDVNonEnregistre : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TDVNonEnregistre, TObjetDV)
    using TObjetDV::TObjetDV;
};

class ParcoursDocument : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterElementsEssai();
        RegisterObjetDV<TDVTestCopie>();
    }
    // The cast holds because the element added is the T just created. The document keeps
    // ownership, so the pointer returned must not be deleted.
    template <class T> T* Ajoute(const QString& texte = QString())
    {
        return static_cast<T*>(document.Ajoute(CreateObjetDV<T>(&document, texte)));
    }

    TFauxDocumentDV document;
};

} // namespace

TEST_F(ParcoursDocument, ElementsUpToTheTableEnd)
{
    TObjetDV* debut = Ajoute<TDVDebTableau>();
    TObjetDV* a = Ajoute<TObjetDV>();
    TObjetDV* b = Ajoute<TDVQuali>();
    Ajoute<TDVFinTableau>();
    TObjetDV* apres = Ajoute<TObjetDV>();
    Ajoute<TDVQuali>(); // the closing question

    // The list starts with an element in it to show that the walk appends and does not clear; a
    // caller wanting only the new elements empties it first.
    QList<TObjetDV*> liste{apres};
    // Both bounds are left out: neither the table start nor the table end is in the result.
    GetElementsSuivantsJusquA(debut, QStringLiteral("TDVFinTableau"), liste);
    EXPECT_EQ(liste, (QList<TObjetDV*>{apres, a, b}));

    // Without an end, up to the closing question.
    liste.clear();
    // The only table start comes before b, so the walk runs on. It takes the table end, here an
    // ordinary element, and `apres`, but not the closing question: two elements.
    GetElementsSuivantsJusquA(b, QStringLiteral("TDVDebTableau"), liste);
    EXPECT_EQ(liste.size(), 2);
    EXPECT_EQ(liste.last(), apres);

    liste.clear();
    // Owned by the document but absent from its list, this start has nothing after it; it adds no
    // element, and neither does a null start.
    auto dehors = CreateObjetDV<TDVDebTableau>(&document);
    GetElementsSuivantsJusquA(dehors.get(), QStringLiteral("TDVFinTableau"), liste);
    GetElementsSuivantsJusquA(nullptr, QStringLiteral("TDVFinTableau"), liste);
    EXPECT_TRUE(liste.isEmpty());
}

TEST_F(ParcoursDocument, CopiesWithAndWithoutTranslations)
{
    auto* source = Ajoute<TDVTestCopie>(QStringLiteral("Couleur"));
    source->Traduction().AddLangueEtMessage(QStringLiteral("ENG"), QStringLiteral("Colour"));
    for (const char* texte : {"Rouge", "Vert", ""}) {
        auto fils = CreateObjetDV<TDVTestCopie>(&document, QString::fromLatin1(texte));
        // The empty answer gets a translation too, "en ", so its absence from the copy at the end
        // is a real result and not an empty source.
        fils->Traduction().AddLangueEtMessage(QStringLiteral("ENG"), QStringLiteral("en ") + texte);
        source->AddChild(std::move(fils));
    }

    auto simple = DupliqueObjetDV(*source, document, false);
    ASSERT_TRUE(simple);
    EXPECT_EQ(simple->ClassName(), QStringLiteral("TDVTestCopie"));
    EXPECT_EQ(simple->Owner(), &document);
    EXPECT_EQ(simple->Texte(), QStringLiteral("Couleur"));
    ASSERT_EQ(simple->Count(), 3);
    EXPECT_EQ(simple->Traduction().Count(), 0);

    auto traduite = DupliqueObjetDV(*source, document, true);
    ASSERT_TRUE(traduite);
    EXPECT_EQ(traduite->Traduction().GetChaineFrom(QStringLiteral("ENG"), false), QStringLiteral("Colour"));
    EXPECT_EQ(traduite->Fils(0)->Traduction().GetChaineFrom(QStringLiteral("ENG"), false),
              QStringLiteral("en Rouge"));
    EXPECT_EQ(traduite->Fils(1)->Traduction().GetChaineFrom(QStringLiteral("ENG"), false),
              QStringLiteral("en Vert"));
    // The last child, the empty answer, keeps no translation.
    EXPECT_EQ(traduite->Fils(2)->Traduction().Count(), 0);

    // The copy is made through the class name, so a class that was not registered gives a null
    // pointer, which callers have to test.
    auto inconnue = CreateObjetDV<TDVNonEnregistre>(&document);
    EXPECT_FALSE(DupliqueObjetDV(*inconnue, document, true));
}

TEST_F(ParcoursDocument, SettingsSpreadOverTheClassButNotOntoTheModel)
{
    auto* modele = Ajoute<TDVTestCopie>(QStringLiteral("Modèle"));
    auto* autre = Ajoute<TDVTestCopie>(QStringLiteral("Autre"));
    auto* differente = Ajoute<TObjetDV>(QStringLiteral("Différente"));
    // Hiding the model gives the spread something to show: `autre`, of the same class, becomes
    // hidden, while `differente` stays visible.
    modele->SetVisible(false);

    CopieSourceMemeClasse(*modele, document);
    EXPECT_EQ(modele->Copies, 0);
    EXPECT_EQ(autre->Copies, 1);
    EXPECT_FALSE(autre->Visible());
    EXPECT_EQ(autre->Texte(), QStringLiteral("Autre")); // settings only, not the text
    EXPECT_TRUE(differente->Visible());

    // A model outside the document spreads its settings too.
    auto dehors = CreateObjetDV<TDVTestCopie>(&document);
    // `modele` is now a target like `autre`, hence its first copy. The visible state of `dehors`
    // undoes the hiding spread by the first call.
    CopieSourceMemeClasse(*dehors, document);
    EXPECT_EQ(modele->Copies, 1);
    EXPECT_EQ(autre->Copies, 2);
    EXPECT_TRUE(autre->Visible());
}
