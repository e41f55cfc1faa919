/*
 * Checks a registry of class names and their parents, and the families that create objects from
 * such a name. Registering a class with a family makes its whole ancestor chain known to the
 * registry, reached through static calls, while creation goes through the family object and the
 * maker given as its template argument. The test classes form two branches that meet only at
 * TPersistent, so answers within a branch and refusals across branches can both be asked. Nothing
 * here resets the registry between tests, so the names meant to be unknown belong to no class
 * declared here.
 */
#include "platform/tclassregistry.h"
#include "platform/tpersistent.h"

#include <gtest/gtest.h>

namespace {

// A small tree: an abstract root of the family, two concrete levels, and a
// class of another family.
class TAnimalEssai : public TPersistent
{
public:
    DECLARE_CLASS_NAME(TAnimalEssai, TPersistent)
    explicit TAnimalEssai(int pattes) : FPattes(pattes) {}
    // Being pure, this keeps the class abstract: it cannot be instantiated, so a family can know
    // it by name but has nothing to create.
    virtual QString Cri() const = 0;
    // Sets a flag so that a test can see that the maker ran this step as well as the constructor.
    virtual void Init() { FInitFait = true; }
    int FPattes;
    bool FInitFait = false;
};

// The concrete middle level. No test passes it to a family's Register, so creating it by name
// shows that registering a descendant is enough. It inherits the int constructor, which the maker
// needs to build it.
class TChienEssai : public TAnimalEssai
{
public:
    DECLARE_CLASS_NAME(TChienEssai, TAnimalEssai)
    using TAnimalEssai::TAnimalEssai;
    QString Cri() const override { return QStringLiteral("ouaf"); }
};

// The leaf whose registration brings in both levels above. Its cry differs from its parent's, so a
// test can tell which of the two classes was really built.
class TCanicheEssai : public TChienEssai
{
public:
    DECLARE_CLASS_NAME(TCanicheEssai, TChienEssai)
    using TChienEssai::TChienEssai;
    QString Cri() const override { return QStringLiteral("ouaf ouaf"); }
};

class TJouetEssai : public TPersistent
{
public:
    DECLARE_CLASS_NAME(TJouetEssai, TPersistent)
};

struct FabriqueAnimal
{
    // T is the concrete class to build, while the result is typed as the family's root. The int
    // listed in TFamilleAnimaux is the argument that arrives here as pattes.
    template <class T> static std::unique_ptr<TAnimalEssai> Create(int pattes)
    {
        auto a = std::make_unique<T>(pattes);
        // Called on the finished object, so an override in T would run; the same call made in the
        // TAnimalEssai constructor would not reach it.
        a->Init();
        return a;
    }
};

struct FabriqueJouet
{
    template <class T> static std::unique_ptr<TJouetEssai> Create() { return std::make_unique<T>(); }
};

using TFamilleAnimaux = TClassFamily<TAnimalEssai, FabriqueAnimal, int>;
using TFamilleJouets = TClassFamily<TJouetEssai, FabriqueJouet>;

} // namespace

TEST(TClassRegistry, RegisteringAClassMakesItAndItsAncestorsKnownWithoutCase)
{
    TFamilleAnimaux animaux;
    animaux.Register<TCanicheEssai>();

    // The lookup ignores case but gives back the name as declared, not as asked.
    EXPECT_EQ(TClassRegistry::FindClassName(QStringLiteral("tcanicheessai")),
              QStringLiteral("TCanicheEssai"));
    // Only the leaf was registered, yet each link answers up to TObject, whose parent is the empty
    // string.
    EXPECT_EQ(TClassRegistry::ClassParent(QStringLiteral("TCANICHEESSAI")), QStringLiteral("TChienEssai"));
    EXPECT_EQ(TClassRegistry::ClassParent(QStringLiteral("TChienEssai")), QStringLiteral("TAnimalEssai"));
    EXPECT_EQ(TClassRegistry::ClassParent(QStringLiteral("TAnimalEssai")), QStringLiteral("TPersistent"));
    EXPECT_EQ(TClassRegistry::ClassParent(QStringLiteral("TPersistent")), QStringLiteral("TObject"));
    EXPECT_TRUE(TClassRegistry::ClassParent(QStringLiteral("TObject")).isEmpty());
    EXPECT_FALSE(TClassRegistry::IsRegistered(QStringLiteral("TChatEssai")));

    struct Cas
    {
        const char* classe;
        const char* ancetre;
        bool attendu;
    };
    // The rows cover a class against itself, an ancestor several levels up, the reverse direction,
    // the other branch, an unknown class and an empty ancestor name.
    const Cas cas[] = {
        {"TCanicheEssai", "TCanicheEssai", true}, {"tcanicheessai", "TANIMALESSAI", true},
        {"TCanicheEssai", "TPersistent", true},   {"TChienEssai", "TCanicheEssai", false},
        {"TChienEssai", "TJouetEssai", false},    {"TChatEssai", "TChatEssai", true}, // unknown: itself only
        {"TChatEssai", "TAnimalEssai", false},    {"TCanicheEssai", "", false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.classe) + " / " + c.ancetre);
        EXPECT_EQ(TClassRegistry::InheritsFrom(QString::fromLatin1(c.classe), QString::fromLatin1(c.ancetre)),
                  c.attendu);
    }
}

TEST(TClassRegistry, AFamilyCreatesItsConcreteClassesOnlyThroughItsOwnMaker)
{
    TFamilleAnimaux animaux;
    animaux.Register<TCanicheEssai>();
    animaux.Register<TCanicheEssai>(); // a second registration changes nothing
    TFamilleJouets jouets;
    jouets.Register<TJouetEssai>();

    auto caniche = animaux.Create(QStringLiteral("TCANICHEESSAI"), 4);
    ASSERT_TRUE(caniche);
    EXPECT_EQ(caniche->ClassName(), QStringLiteral("TCanicheEssai"));
    EXPECT_EQ(caniche->Cri(), QStringLiteral("ouaf ouaf"));
    EXPECT_EQ(caniche->FPattes, 4);
    EXPECT_TRUE(caniche->FInitFait);

    // A concrete ancestor is creatable; an abstract one is known by name only.
    auto chien = animaux.Create(QStringLiteral("tchienessai"), 3);
    ASSERT_TRUE(chien);
    EXPECT_EQ(chien->Cri(), QStringLiteral("ouaf"));
    EXPECT_EQ(animaux.FindClass(QStringLiteral("tchienessai")), QStringLiteral("TChienEssai"));
    // A refused creation gives a null pointer. The registry knows this name, as the check two
    // lines below shows, so being registered does not mean that a family can create it.
    EXPECT_FALSE(animaux.Create(QStringLiteral("TAnimalEssai"), 4));
    EXPECT_FALSE(animaux.Contains(QStringLiteral("TAnimalEssai")));
    EXPECT_TRUE(TClassRegistry::IsRegistered(QStringLiteral("TAnimalEssai")));

    // Names of one family never create an object of the other.
    EXPECT_FALSE(animaux.Create(QStringLiteral("TJouetEssai"), 4));
    EXPECT_FALSE(jouets.Create(QStringLiteral("TCanicheEssai")));
    // TPersistent is an ancestor of the toy class but lies above the family's root, so the family
    // does not contain it.
    EXPECT_FALSE(jouets.Contains(QStringLiteral("TPersistent")));
    EXPECT_TRUE(jouets.Create(QStringLiteral("tjouetessai")));
}

TEST(TClassRegistry, AnObjectIsAskedThroughItsClassName)
{
    TFamilleAnimaux animaux;
    animaux.Register<TCanicheEssai>();
    const TCanicheEssai caniche(4);
    EXPECT_TRUE(InheritsFrom(&caniche, QStringLiteral("TChienEssai")));
    EXPECT_FALSE(InheritsFrom(&caniche, QStringLiteral("TJouetEssai")));
    // A null object inherits from nothing, not even from the root class.
    EXPECT_FALSE(InheritsFrom(nullptr, QStringLiteral("TObject")));
}

// Answers are remembered: one given before a class was registered must not
// outlive that registration, whatever the spelling asked.
TEST(TClassRegistry, AnAnswerGivenBeforeARegistrationIsNotKept)
{
    const QString nom = QStringLiteral("TLevrierEssai");
    // Asked before the registration so that a negative answer, in two spellings, has the chance to
    // be remembered and then prove stale.
    EXPECT_FALSE(TClassRegistry::InheritsFrom(nom, QStringLiteral("TChienEssai")));
    EXPECT_FALSE(TClassRegistry::InheritsFrom(QStringLiteral("tlevrierESSAI"), QStringLiteral("tchienessai")));
    // This name has no C++ class behind it: a name and its parent are enough. The child is
    // registered before its parent's own link, and the later TAnimalEssai check needs both links
    // to climb from one to the other.
    TClassRegistry::RegisterClassName(nom, QStringLiteral("TChienEssai"));
    TClassRegistry::RegisterClassName(QStringLiteral("TChienEssai"), QStringLiteral("TAnimalEssai"));
    EXPECT_TRUE(TClassRegistry::InheritsFrom(nom, QStringLiteral("TChienEssai")));
    EXPECT_TRUE(TClassRegistry::InheritsFrom(QStringLiteral("tlevrierESSAI"), QStringLiteral("tchienessai")));
    EXPECT_TRUE(TClassRegistry::InheritsFrom(nom, QStringLiteral("TAnimalEssai")));
    EXPECT_FALSE(TClassRegistry::InheritsFrom(nom, QStringLiteral("TJouetEssai")));
    // Asked again, the same answers.
    EXPECT_TRUE(TClassRegistry::InheritsFrom(nom, QStringLiteral("TChienEssai")));
    EXPECT_FALSE(TClassRegistry::InheritsFrom(nom, QStringLiteral("TJouetEssai")));
}

// Names read at run time come and go in buffers the next name may take
// again: each is answered for its own characters, whatever buffer held
// another name before.
TEST(TClassRegistry, ANameMadeInABufferAnotherNameHeldGetsItsOwnAnswer)
{
    TFamilleAnimaux animaux;
    animaux.Register<TCanicheEssai>();
    struct Cas
    {
        const char* classe;
        bool chien;
    };
    const Cas cas[] = {{"TCanicheEssai", true}, {"TChatEssai", false},   {"TChienEssai", true},
                       {"TJouetEssai", false},  {"TCanicheEssai", true}, {"TAnimalEssai", false}};
    // True and false answers alternate, so one remembered by buffer address alone would come out
    // wrong. TChienEssai and TJouetEssai both have 11 characters and follow each other, which
    // makes reuse of the same freed buffer likely; the three rounds repeat the chance.
    for (int tour = 0; tour < 3; ++tour)
        for (const Cas& c : cas) {
            SCOPED_TRACE(c.classe);
            const QString classe = QString::fromLatin1(c.classe); // made anew, freed after
            const QString ancetre = QString::fromLatin1("TChienEssai");
            EXPECT_EQ(TClassRegistry::InheritsFrom(classe, ancetre), c.chien);
        }
}
