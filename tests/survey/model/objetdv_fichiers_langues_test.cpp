// The files an element refers to, its languages and its XML attributes.
#include "base/t_tagparser.h"
#include "base/tlobjlangue.h"
#include "blocsobjetdv.h"
#include "fakedocumentdv.h"
#include "survey/model/copiesressources.h"
#include "survey/model/registersurveymodel.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The folder is made first because QFile::open does not create one. A failed ASSERT_TRUE returns
// from this helper alone: the failure is recorded and the calling test goes on.
void Cree(const QString& fichier)
{
    QDir().mkpath(QFileInfo(fichier).path());
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

// Each test gets its own temporary folder, and the fake document is named as a file inside it, so
// relative references resolve there and Chemin builds the expected paths. ENQ.fge itself is not
// written to disk.
class FichiersLangues : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterSurveyModelClasses();
        ASSERT_TRUE(FDossier.isValid());
        FDoc.FFichier = Chemin(QStringLiteral("ENQ.fge"));
    }
    QString Chemin(const QString& nom) const { return FDossier.path() + u'/' + nom; }

    QTemporaryDir FDossier;
    TFauxDocumentDV FDoc;
};

} // namespace

// A reference is listed whether or not its file exists: pq.gif and fond.jpg are expected though
// neither is created, and so is base.p, a companion of the data file. pr.gif stays out because its
// use flag was not set.
TEST_F(FichiersLangues, AttachedFilesAreListedOnceResolvedAgainstTheDocument)
{
    Cree(Chemin(QStringLiteral("data/base.s01")));
    Cree(Chemin(QStringLiteral("data/base.e2")));
    auto e = CreateObjetDV<TObjetDV>(&FDoc);
    e->SetUseFichierDonnee(true);
    e->SetFichierDonnee(QStringLiteral("data/base.s01"));
    e->SetUsePuceQuestion(true);
    e->SetPuceQuestion(QStringLiteral("pq.gif"));
    e->SetPuceReponse(QStringLiteral("pr.gif")); // not in use
    e->SetBackgroundImage(QStringLiteral("fond.jpg"));

    TStringList liste;
    e->GetFichierAttached(liste);
    e->GetFichierAttached(liste); // a second pass adds nothing
    EXPECT_EQ(liste.ToQStringList(),
              (QStringList{Chemin(QStringLiteral("data/base.p")), Chemin(QStringLiteral("data/base.e2")),
                           Chemin(QStringLiteral("data/base.s01")), Chemin(QStringLiteral("pq.gif")),
                           Chemin(QStringLiteral("fond.jpg"))}));

    // Of the five paths above, base.p and base.e2 drop out, which leaves base.s01, pq.gif and
    // fond.jpg.
    e->SetAllFiles(false);
    TStringList seul;
    e->GetFichierAttached(seul);
    EXPECT_EQ(seul.Count(), 3); // the data file without its companions
}

// Of the two references, pq.gif alone exists on disk. It is copied and the element then names the
// copy; absent.jpg has nothing to copy, so it keeps its path beside the document and is not
// reported among the files that could not be copied.
TEST_F(FichiersLangues, AReferenceFollowsItsCopyBesideTheDocument)
{
    Cree(Chemin(QStringLiteral("pq.gif")));
    auto e = CreateObjetDV<TObjetDV>(&FDoc);
    e->SetPuceQuestion(QStringLiteral("pq.gif"));
    e->SetBackgroundImage(QStringLiteral("absent.jpg"));

    const QString pieces = Chemin(QStringLiteral("pieces"));
    QDir().mkpath(pieces);
    {
        TCopiesRessources copies;
        e->CopierFichierAttache(pieces, copies);
        EXPECT_EQ(copies.NonCopiees(), QStringList());
    }
    EXPECT_EQ(e->PuceQuestion(), pieces + QStringLiteral("/pq.gif"));
    EXPECT_TRUE(QFile::exists(pieces + QStringLiteral("/pq.gif")));
    EXPECT_EQ(e->BackgroundImage(), Chemin(QStringLiteral("absent.jpg")));
}

TEST_F(FichiersLangues, InformationTextAndReferenceLanguage)
{
    auto e = CreateObjetDV<TObjetDV>(&FDoc, QStringLiteral("Bonjour"));
    e->SetAbsoluteIndex(4);
    e->Traduction().AddLangueEtMessage(LcidAnglais, QStringLiteral("Hello"));
    e->SetInformationQuestion(QStringLiteral("Aide"));
    e->TradInformationQuestion().AddLangueEtMessage(LcidAnglais, QStringLiteral("Help"));
    e->SetPuceQuestion(QStringLiteral("pq.gif"));
    // The key joins the language code and the reference as the element holds it, before any folder
    // is added.
    FDoc.FFichiersLangue.insert(QStringLiteral("ENG:pq.gif"), QStringLiteral("pq_ENG.gif"));
    FDoc.FMessages.insert(QStringLiteral("Aide"), QStringLiteral("Aide (document)"));

    EXPECT_EQ(e->InformationQuestion(), QStringLiteral("Aide (document)"));
    FDoc.FTraduire = true;
    FDoc.FLangueActive = QStringLiteral("ENG");
    EXPECT_EQ(e->InformationQuestion(), QStringLiteral("Help"));

    // The information text's translations join the element's list once
    // aligned with the document's languages.
    TLObjLangue* liste = e->GetListeObjLangue();
    ASSERT_EQ(liste->Count(), 2);
    EXPECT_EQ(liste->GetItem(0), &e->Traduction());
    EXPECT_EQ(liste->GetItem(1), &e->TradInformationQuestion());
    EXPECT_EQ(FDoc.FAlignements, QStringList{QStringLiteral("Aide")});
    // A text of blanks counts as no text, so its translations leave the list. The English one is
    // not lost: it is read again once the text is back.
    e->SetInformationQuestion(QStringLiteral("  "));
    EXPECT_EQ(e->GetListeObjLangue()->Count(), 1);
    e->SetInformationQuestion(QStringLiteral("Aide"));

    auto enfant = CreateObjetDV<TObjetDV>(&FDoc);
    enfant->SetAbsoluteIndex(9);
    e->AddChild(std::move(enfant));
    // The indexes are now 4 for the element, 9 and -1 for its children. The call below gives 9, so
    // an unnumbered child placed last does not lower the result.
    e->AddChild(CreateObjetDV<TObjetDV>(&FDoc)); // not numbered: -1
    EXPECT_EQ(e->ChangeLangueReference(LcidAnglais), 9);
    EXPECT_EQ(e->Texte(), QStringLiteral("Hello"));
    // With translation off the getter shows the stored text, which proves that Help has become the
    // base text. The document's message is keyed on Aide, so it no longer applies.
    FDoc.FTraduire = false;
    EXPECT_EQ(e->InformationQuestion(), QStringLiteral("Help"));
    EXPECT_EQ(e->PuceQuestion(), Chemin(QStringLiteral("pq_ENG.gif")));
    EXPECT_EQ(e->ChangeLangueReference(LcidFrancais), 9); // no French text: nothing changes
    EXPECT_EQ(e->Texte(), QStringLiteral("Hello"));
}

TEST_F(FichiersLangues, XmlAttributesOfTheImport)
{
    struct Cas
    {
        const char* balise;
        qint32 taille;
        bool pourcent;
        bool position;
    };
    // Position is the reverse of the below attribute: "1" gives false, while "0" or no attribute
    // gives true. A size that is not a number reads as -1, and a flag such as "oui" reads as
    // false.
    const Cas cas[] = {
        {"<Q taillecase=\"25\" ispcentcase=\"1\" below=\"1\">", 25, true, false},
        {"<Q taillecase=\"$\" ispcentcase=\"0\">", -1, false, true}, // "$" is no number
        {"<Q taillecase=\"x\" ispcentcase=\"oui\" below=\"0\">", -1, false, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.balise);
        T_TagParser tp;
        tp.Parse(QString::fromLatin1(c.balise));
        auto e = CreateObjetDV<TObjetDV>(nullptr);
        e->SetPropertiesFromXMLTag(tp, 0);
        EXPECT_EQ(e->TailleCase(), c.taille);
        EXPECT_EQ(e->IsPcentCase(), c.pourcent);
        EXPECT_EQ(e->Position(), c.position);
        EXPECT_TRUE(e->IsMisEnForme());
    }
}
