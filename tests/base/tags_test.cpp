/*
 * Checks a tree of categories: its stream layout, its copies, the merging of one tree into
 * another, and the reading of odd or damaged blocks. Trees are built with small helpers, turned
 * into a short text for comparison, and saved to bytes that are compared exactly. Nodes keep
 * pointers to their list and to their parent, and these are checked again after loading, copying,
 * merging and moving, since each of these has to set them anew. Blocks are also built by hand to
 * reach cases that saving does not produce.
 */
#include "base/streamframing.h"
#include "base/streamio.h"
#include "base/trd_dv_ltag.h"
#include "base/trd_dv_tagitem.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "support/golden.h"

namespace {

// Returns the new child, which stays owned by its parent, so calls can be nested to go one level
// deeper.
TRD_DV_TagItem* Branche(TRD_DV_TagItem* parent, const QString& categorie)
{
    TRD_DV_TagItem* n = parent->Add();
    n->SetCategorie(categorie);
    return n;
}

TRD_DV_TagItem* Racine(TRD_DV_LTag& l, const QString& categorie)
{
    TRD_DV_TagItem* n = l.Add();
    n->SetCategorie(categorie);
    return n;
}

// "Cat(child,child(...))" for comparisons.
QString Arbre(const TRD_DV_TagItem* n)
{
    QString s = n->Categorie();
    if (n->Count() > 0) {
        QStringList enfants;
        for (int i = 0; i < n->Count(); ++i)
            enfants << Arbre(n->Items(i));
        s += u'(' + enfants.join(u',') + u')';
    }
    return s;
}

QString Arbre(const TRD_DV_LTag& l)
{
    QStringList racines;
    for (int i = 0; i < l.Count(); ++i)
        racines << Arbre(l.Items(i));
    return racines.join(u';');
}

// Owner on every node, Parent on every non-root node.
void VerifieLiens(const TRD_DV_TagItem* n, const TRD_DV_LTag* owner, const TRD_DV_TagItem* parent)
{
    EXPECT_EQ(owner, n->Owner()) << n->Categorie();
    EXPECT_EQ(parent, n->Parent()) << n->Categorie();
    for (int i = 0; i < n->Count(); ++i)
        VerifieLiens(n->Items(i), owner, n);
}

// A node record with an empty category and at most one child record.
QByteArray Noeud(const QByteArray& enfant)
{
    TMemoryStream bloc;
    // The category part: 4 bytes long, holding nothing but a text length of 0.
    StreamWriteInt32(bloc, 4);
    StreamWriteInt32(bloc, 0);
    // The number of child records that follow, here none or one.
    StreamWriteInt32(bloc, enfant.isEmpty() ? 0 : 1);
    bloc.Write(enfant.constData(), enfant.size());
    TMemoryStream m;
    WriteObjectFrame(m, 0, bloc);
    return m.Data();
}

QByteArray Liste(const QByteArray& noeud)
{
    TMemoryStream bloc;
    StreamWriteInt32(bloc, 1);
    bloc.Write(noeud.constData(), noeud.size());
    TMemoryStream m;
    WriteObjectFrame(m, 0, bloc);
    return m.Data();
}

// Takes the common base class, so one helper saves a whole list or a single node.
QByteArray Enregistre(TObjectListWithStream& l)
{
    TMemoryStream m;
    l.SaveToStream(m);
    return m.Data();
}

} // namespace

TEST(Tags, EmptyNodeAndNodeLayout)
{
    auto vide = New<TRD_DV_TagItem>();
    // 0C is the 12 bytes that follow: the size of the category part (4), its text length (0) and
    // the number of children (0).
    EXPECT_TRUE(BytesEqual(Hex("00000000 0C000000 04000000 00000000 00000000"), Enregistre(*vide)));

    TRD_DV_LTag l;
    Branche(Racine(l, QStringLiteral(" Thème ")), QStringLiteral("A"));
    // Every size covers what it encloses. The root's block is 2C = 44 bytes: 4 for the category
    // size, 14 for the category (length plus 5 letters of 2 bytes), 4 for the child count and 22
    // for the child with its frame. The list adds its own count and the root's 8-byte frame: 56 =
    // 38 in hexadecimal.
    EXPECT_TRUE(BytesEqual(Hex("00000000 38000000 01000000"
                               "00000000 2C000000 0E000000 0A000000 54006800E8006D006500" // "Thème" trimmed
                               "01000000"
                               "00000000 0E000000 06000000 02000000 4100 00000000"),
                           Enregistre(l)));
}

TEST(Tags, NestedListRoundTripSetsOwnersAndParents)
{
    TRD_DV_LTag l;
    Branche(Racine(l, QStringLiteral("Sexe")), QStringLiteral("Femme"));
    TRD_DV_TagItem* r = Racine(l, QStringLiteral("Thème"));
    Branche(Branche(r, QStringLiteral("Santé")), QStringLiteral("Hôpital"));
    Branche(r, QStringLiteral("Loisirs"));
    const QByteArray octets = Enregistre(l);

    TRD_DV_LTag lu;
    TMemoryStream m(octets);
    lu.LoadFromStream(m);
    EXPECT_EQ(QStringLiteral("Sexe(Femme);Thème(Santé(Hôpital),Loisirs)"), Arbre(lu));
    for (int i = 0; i < lu.Count(); ++i)
        VerifieLiens(lu.Items(i), &lu, nullptr);
    // Saving what was read must give back the very same bytes.
    EXPECT_EQ(octets, Enregistre(lu));

    TRD_DV_LTag copie;
    // The nodes are copied in depth and attached to the new list, so the change made below in the
    // copy leaves lu as it was.
    copie.Assign(&lu);
    EXPECT_EQ(Arbre(lu), Arbre(copie));
    VerifieLiens(copie.Items(1), &copie, nullptr);
    copie.Items(1)->Items(0)->SetCategorie(QStringLiteral("x"));
    EXPECT_EQ(QStringLiteral("Santé"), lu.Items(1)->Items(0)->Categorie());

    // Assigning null empties the list.
    copie.Assign(nullptr);
    EXPECT_EQ(0, copie.Count());
}

TEST(Tags, MergingMatchesCategoriesOnPlainLettersOnly)
{
    TRD_DV_LTag l;
    Branche(Racine(l, QStringLiteral("THEME")), QStringLiteral("Sport"));

    auto source = New<TRD_DV_TagItem>();
    source->SetCategorie(QStringLiteral("Theme"));
    Branche(source.get(), QStringLiteral("Sante"));
    Branche(source.get(), QStringLiteral("SPORT"));
    Branche(source.get(), QStringLiteral("Loisirs"));
    // "Theme" finds the root THEME, whose spelling stays. SPORT joins the existing Sport, and the
    // two unknown categories are appended in their order. The source remains whole and is used
    // again further down.
    l.AddTags(source.get());
    EXPECT_EQ(QStringLiteral("THEME(Sport,Sante,Loisirs)"), Arbre(l));
    VerifieLiens(l.Items(0), &l, nullptr);

    // Accented letters keep their case: these are other categories.
    auto ete = New<TRD_DV_TagItem>();
    ete->SetCategorie(QStringLiteral("ÉTÉ"));
    Branche(Racine(l, QStringLiteral("été")), QStringLiteral("Juin"));
    l.AddTags(ete.get());
    EXPECT_EQ(3, l.Count());
    // The plain T matches in either case, while é must be the same letter: "été" is found, "ÉTÉ"
    // is not.
    EXPECT_EQ(1, l.IndexOfCategorie(QStringLiteral("éTé")));
    EXPECT_EQ(nullptr, l.SearchCategorie(QStringLiteral("Ete")));

    TRD_DV_LTag autre;
    Branche(Racine(autre, QStringLiteral("theme")), QStringLiteral("Musique"));
    l.AddTags(&autre);
    // The cast selects the overload for lists; a null list adds nothing.
    l.AddTags(static_cast<const TRD_DV_LTag*>(nullptr));
    EXPECT_EQ(QStringLiteral("THEME(Sport,Sante,Loisirs,Musique)"), Arbre(l.Items(0)));

    // A node taken in from elsewhere joins this tree.
    TRD_DV_LTag cible;
    // The list takes ownership, and source is empty afterwards.
    cible.Add(std::move(source));
    VerifieLiens(cible.Items(0), &cible, nullptr);
}

TEST(Tags, ShortNewerAndDamagedBlocks)
{
    const auto lit = [](const QByteArray& octets, TRD_DV_LTag& l) {
        TMemoryStream m(octets);
        l.LoadFromStream(m);
    };
    // A node without category keeps the rest of its block and writes it back
    // (after the category and children it always writes); a newer node's
    // unknown tail after its children is kept too.
    struct Aller
    {
        QByteArray lu;
        QByteArray ecrit;
    };
    const QByteArray avecQueue =
        Hex("00000000 1C000000 01000000 00000000 10000000 06000000 02000000 4100 00000000 EEFF");
    // In the first pair the category size is 0 and four unread bytes follow. Writing adds an empty
    // category and a child count before them, so the node's block grows from 8 to 16 bytes and the
    // list's from 20 to 28.
    const Aller allers[] = {
        {Hex("00000000 14000000 01000000 00000000 08000000 00000000 AABBCCDD"),
         Hex("00000000 1C000000 01000000 00000000 10000000 04000000 00000000 00000000 AABBCCDD")},
        {avecQueue, avecQueue},
    };
    for (const Aller& a : allers) {
        TRD_DV_LTag l;
        lit(a.lu, l);
        EXPECT_EQ(1, l.Count());
        EXPECT_TRUE(BytesEqual(a.ecrit, Enregistre(l)));
    }

    struct Cas
    {
        const char* nom;
        QByteArray octets;
    };
    // Fifty levels still read; three hundred are refused before the stack suffers.
    QByteArray cinquante;
    // Built from the inside out: the first pass makes the leaf, and each later pass wraps the
    // previous record in a parent.
    for (int i = 0; i < 50; ++i)
        cinquante = Noeud(cinquante);
    TRD_DV_LTag l;
    lit(Liste(cinquante), l);
    EXPECT_TRUE(BytesEqual(Liste(cinquante), Enregistre(l)));

    // Nodes nested far deeper than any real tree.
    QByteArray profond;
    for (int i = 0; i < 300; ++i)
        profond = Noeud(profond);
    // The first block announces a category of 64 bytes where 4 remain. The second announces
    // 2147483647 children with no bytes left. All must end in the same read error.
    const Cas erreurs[] = {
        {"category past the block", Hex("00000000 14000000 01000000 00000000 08000000 40000000 41424344")},
        {"huge child count", Hex("00000000 18000000 01000000 00000000 0C000000 04000000 00000000 FFFFFF7F")},
        {"deep nesting", Liste(profond)},
    };
    for (const Cas& c : erreurs) {
        SCOPED_TRACE(c.nom);
        TRD_DV_LTag l;
        EXPECT_THROW(lit(c.octets, l), EReadError);
    }
}
