// Modules saved to their own document file and put back in place of a run
// of elements; and every question class re-created by name from a document.
#include "platform/winpath.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"
#include "survey/model/tdvreponse.h"
#include "survey/questions/registrequestionsdv.h"
#include "survey/questions/tdv_changepassword.h"
#include "survey/questions/tdvcalcul.h"
#include "survey/questions/tdvdate.h"
#include "survey/questions/tdvdebmodule.h"
#include "survey/questions/tdvfinmodule.h"
#include "survey/questions/tdvheure.h"
#include "survey/questions/tdvobjrefcible.h"
#include "survey/questions/tdvquali.h"
#include "survey/questions/tdvquanti.h"
#include "survey/questions/tdvsavepage.h"
#include "survey/questions/tdvssquestionnaire.h"
#include "survey/questions/tdvtexte.h"
#include "survey/questions/tdvtransition.h"
#include "survey/questions/tdvvarclef.h"

#include "support/golden.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Builds small survey documents in memory, saves or replaces a module in them, and compares the
// result as flat lists of class names and texts. The helpers append elements to a document and
// Ferme closes it; the tests then write into a temporary folder and load the files back into
// separate documents. SetUp registers the question classes first, because loading makes elements
// from their stored class names. Expected lists count answers as entries of their own, so
// positions in them are document indexes, not question numbers.
class Modules : public ::testing::Test
{
protected:
    void SetUp() override { RegistreClassesQuestionsDV(); }

    // Elements added in order; the document's empty closing question last.
    template <class T> T* Ajoute(TLDVNode& doc, const QString& texte = QString())
    {
        auto element = CreateObjetDV<T>(&doc, texte);
        // The plain pointer is taken before the move, which empties the unique_ptr. It is valid
        // only while the document keeps the element.
        T* brut = element.get();
        doc.AddObjetDV(std::move(element));
        return brut;
    }
    // Takes up two more places in the document than there are texts in reponses: the question, its
    // answers and the empty one. With Oui and Non that is Quali, Rep, Rep, Rep.
    TDVQuali* AjouteQuali(TLDVNode& doc, const QString& texte, const QStringList& reponses)
    {
        auto quali = CreateObjetDV<TDVQuali>(&doc, texte);
        for (const QString& reponse : reponses)
            quali->AddChild(CreateObjetDV<TDVReponse>(&doc, reponse));
        quali->AddChild(CreateObjetDV<TDVReponse>(&doc)); // the trailing empty answer
        TDVQuali* brut = quali.get();
        doc.AddObjetDV(std::move(quali));
        return brut;
    }
    // The closing question gets neither text nor answers, so it shows up in the lists as a single
    // TDVQuali.
    static void Ferme(TLDVNode& doc) { doc.AddObjetDV(CreateObjetDV<TDVQuali>(&doc)); }

    static QStringList Classes(const TLDVNode& doc)
    {
        QStringList classes;
        for (int i = 0; i < doc.Count(); ++i)
            classes.append(doc.GetObjetDV(i)->ClassName());
        return classes;
    }
    // Runs over the same indexes as Classes, so entry i of both lists describes the same element.
    static QStringList Textes(const TLDVNode& doc)
    {
        QStringList textes;
        for (int i = 0; i < doc.Count(); ++i)
            textes.append(doc.GetObjetDV(i)->FieldName());
        return textes;
    }
    QStringList ClassesDuFichier(const QString& nom)
    {
        TLDVNode relu;
        // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
        // returns a value. After a failed load the test goes on with whatever relu holds.
        EXPECT_TRUE(relu.LoadFromFile(nom, false, true));
        return Classes(relu);
    }
    // A file that can't be opened reads as an empty array, just like an empty file.
    static QByteArray Contenu(const QString& nom)
    {
        QFile f(nom);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString Fichier(const char* nom) { return FDossier.filePath(QString::fromLatin1(nom)); }

    // GoogleTest makes a new fixture for each test, so the tests can reuse a name such as m.dvs
    // without meeting each other's files. The folder is removed with the fixture.
    QTemporaryDir FDossier;
};

const QString Deb = QStringLiteral("TDVDebModule");
const QString Fin = QStringLiteral("TDVFinModule");
const QString Quali = QStringLiteral("TDVQuali");
const QString Rep = QStringLiteral("TDVReponse");

} // namespace

TEST_F(Modules, AModuleIsSavedUpToItsEnd)
{
    TLDVNode doc;
    Ajoute<TDVTexte>(doc);
    auto* debut = Ajoute<TDVDebModule>(doc, QStringLiteral("Santé"));
    Ajoute<TDVCalcul>(doc);
    AjouteQuali(doc, QStringLiteral("Fume"), {QStringLiteral("Oui"), QStringLiteral("Non")});
    Ajoute<TDVFinModule>(doc);
    Ajoute<TDVHeure>(doc);
    Ferme(doc);
    debut->SaveModuleToFile(Fichier("m.dvs"));
    // The document's indexes are 0 text, 1 start, 2 calculation, 3 question, 4 to 6 answers, 7
    // end, 8 time, 9 closing question. Indexes 1 to 7 are copied, and a closing question follows
    // them in the file, which makes eight entries.
    EXPECT_EQ(ClassesDuFichier(Fichier("m.dvs")),
              (QStringList{Deb, QStringLiteral("TDVCalcul"), Quali, Rep, Rep, Rep, Fin, Quali}));
    TLDVNode relu;
    ASSERT_TRUE(relu.LoadFromFile(Fichier("m.dvs"), false, true));
    // The start's own text becomes the title of the saved document.
    EXPECT_EQ(relu.OptionDoc().TitreDocument(), QStringLiteral("Santé"));
}

TEST_F(Modules, ANestedStartEndsTheCopy)
{
    TLDVNode doc;
    auto* debut = Ajoute<TDVDebModule>(doc);
    Ajoute<TDVCalcul>(doc);
    Ajoute<TDVDebModule>(doc);
    Ajoute<TDVHeure>(doc);
    Ajoute<TDVFinModule>(doc);
    Ferme(doc);
    debut->SaveModuleToFile(Fichier("m.dvs"));
    // The second start is itself copied, but the time and the end after it are not. The file still
    // finishes with a closing question.
    EXPECT_EQ(ClassesDuFichier(Fichier("m.dvs")),
              (QStringList{Deb, QStringLiteral("TDVCalcul"), Deb, Quali}));
}

TEST_F(Modules, AStartJustBeforeTheClosingQuestionSavesOnlyAnEmptyQuestion)
{
    TLDVNode doc;
    Ajoute<TDVTexte>(doc);
    auto* debut = Ajoute<TDVDebModule>(doc);
    Ferme(doc);
    debut->SaveModuleToFile(Fichier("m.dvs"));
    // With nothing between the start and the closing question, even the start is left out of the
    // file.
    EXPECT_EQ(ClassesDuFichier(Fichier("m.dvs")), QStringList{Quali});

    // Without a name or a document nothing is written.
    debut->SaveModuleToFile(QString());
    auto seul = CreateObjetDV<TDVDebModule>(nullptr);
    seul->SaveModuleToFile(Fichier("seul.dvs"));
    EXPECT_FALSE(FileExists(Fichier("seul.dvs")));
}

TEST_F(Modules, ReplacingPutsTheFilesModuleBeforeTheEnd)
{
    TLDVNode source;
    Ajoute<TDVTexte>(source, QStringLiteral("hors"));
    Ajoute<TDVDebModule>(source, QStringLiteral("Nouveau module"));
    AjouteQuali(source, QStringLiteral("Fume"),
                {QStringLiteral("Oui"), QStringLiteral("Non"), QStringLiteral("NSP")});
    Ajoute<TDVHeure>(source, QStringLiteral("Heure"));
    Ajoute<TDVFinModule>(source);
    Ferme(source);
    ASSERT_TRUE(source.SaveToFile(Fichier("source.dvs"), false, false, FDossier.path()));

    TLDVNode doc;
    Ajoute<TDVTexte>(doc, QStringLiteral("avant"));
    auto* debut = Ajoute<TDVDebModule>(doc, QStringLiteral("Ancien"));
    Ajoute<TDVCalcul>(doc, QStringLiteral("ancien calcul"));
    AjouteQuali(doc, QStringLiteral("ancienne"), {QStringLiteral("A")});
    Ajoute<TDVFinModule>(doc);
    Ajoute<TDVTexte>(doc, QStringLiteral("après"));
    Ferme(doc);

    ASSERT_TRUE(debut->ReplaceModuleFromFile(Fichier("source.dvs")));
    // The start object stays in the document and takes the new text, so debut can still be used
    // after the replacement.
    EXPECT_EQ(debut->GetLibelle(), QStringLiteral("Nouveau module"));
    // Entries 2 to 5 (calculation, question, two answers) give way to six from the file, so the
    // document grows from 9 to 11. The source's text "hors", outside its module, is not brought
    // in.
    EXPECT_EQ(Classes(doc),
              (QStringList{QStringLiteral("TDVTexte"), Deb, Quali, Rep, Rep, Rep, Rep,
                           QStringLiteral("TDVHeure"), Fin, QStringLiteral("TDVTexte"), Quali}));
    const QStringList textes = Textes(doc);
    // Index 6, left out here, is the question's trailing empty answer; the time follows at 7.
    EXPECT_EQ(textes.mid(2, 4), (QStringList{QStringLiteral("Fume"), QStringLiteral("Oui"),
                                             QStringLiteral("Non"), QStringLiteral("NSP")}));
    EXPECT_EQ(textes[7], QStringLiteral("Heure"));
    // The end moves from index 6 to 8, so elements behind the replaced run must be renumbered too,
    // not only the new ones.
    for (int i = 0; i < doc.Count(); ++i)
        EXPECT_EQ(doc.GetObjetDV(i)->AbsoluteIndex(), i);
}

TEST_F(Modules, ARefusedReplaceChangesNothing)
{
    TLDVNode sansModule;
    Ajoute<TDVTexte>(sansModule);
    Ferme(sansModule);
    ASSERT_TRUE(sansModule.SaveToFile(Fichier("sans.dvs"), false, false, FDossier.path()));
    TLDVNode avecModule;
    Ajoute<TDVDebModule>(avecModule);
    Ajoute<TDVCalcul>(avecModule);
    Ajoute<TDVFinModule>(avecModule);
    Ferme(avecModule);
    ASSERT_TRUE(avecModule.SaveToFile(Fichier("avec.dvs"), false, false, FDossier.path()));
    QFile abime(Fichier("abime.dvs"));
    ASSERT_TRUE(abime.open(QIODevice::WriteOnly));
    abime.write(Hex("0AD7A3703D0A0340 FFFFFF7F 01"));
    // Closing flushes the bytes to disk before the replacement reads the file.
    abime.close();

    TLDVNode doc;
    Ajoute<TDVTexte>(doc, QStringLiteral("avant"));
    auto* debut = Ajoute<TDVDebModule>(doc, QStringLiteral("M"));
    Ajoute<TDVCalcul>(doc, QStringLiteral("c"));
    Ferme(doc);
    const QStringList avant = Textes(doc);

    // No module end after the start, whatever the file.
    EXPECT_FALSE(debut->ReplaceModuleFromFile(Fichier("avec.dvs")));
    // With an end now present, the three refusals below come from the file: absent, without a
    // module, or damaged.
    Ajoute<TDVFinModule>(doc);
    const QStringList avecFin = Textes(doc);
    // Only the first three texts are compared, since adding the end changes the rest of the list.
    EXPECT_EQ(avecFin.mid(0, 3), avant.mid(0, 3));
    EXPECT_FALSE(debut->ReplaceModuleFromFile(Fichier("absent.dvs")));
    EXPECT_FALSE(debut->ReplaceModuleFromFile(Fichier("sans.dvs")));
    EXPECT_FALSE(debut->ReplaceModuleFromFile(Fichier("abime.dvs")));
    // Checked after all the refusals, so a replacement abandoned halfway would show as a missing
    // or extra text.
    EXPECT_EQ(Textes(doc), avecFin);
    EXPECT_EQ(debut->GetLibelle(), QStringLiteral("M"));
}

TEST_F(Modules, EveryQuestionClassReloadsIntoItsOwnClassAndSavesTheSameBytes)
{
    TLDVNode doc;
    Ajoute<TDVTexte>(doc, QStringLiteral("Nom"));
    AjouteQuali(doc, QStringLiteral("Sexe"), {QStringLiteral("H"), QStringLiteral("F")});
    Ajoute<TDVDebModule>(doc, QStringLiteral("Module"));
    // The settings given to these elements matter for the final comparison: a value stored in the
    // file but lost on loading would change the second save.
    Ajoute<TDVQuanti>(doc, QStringLiteral("Age"))->SetMax(120);
    Ajoute<TDVCalcul>(doc, QStringLiteral("Calcul"))->SetFormule(QStringLiteral("V4*2"));
    Ajoute<TDVDate>(doc, QStringLiteral("Date"))->SetFormatDeDate(TTypeFormatDate::tdMMAA);
    Ajoute<TDVHeure>(doc, QStringLiteral("Heure"))->SetPresentCB(true);
    Ajoute<TDVFinModule>(doc);
    Ajoute<TDVVarClef>(doc, QStringLiteral("Clef"))->Nom = QStringLiteral("FOYER");
    Ajoute<TDVSsQuestionnaire>(doc, QStringLiteral("Enfants"))->SetRepetition(4);
    Ajoute<TDVTransition>(doc, QStringLiteral("Transition"))->SetTempsMini(2);
    Ajoute<TDV_ChangePassword>(doc, QStringLiteral("Mot de passe"))->SetModeleHTML(QStringLiteral("mdp.htm"));
    Ajoute<TDVSavePage>(doc);
    Ajoute<TDVQualiTheme>(doc, QStringLiteral("Thème"));
    auto* ref = Ajoute<TDVObjRefCible>(doc, QStringLiteral("Référence"));
    // Index 5 is the module start: the text is 0, the question 1, and its two answers and the
    // empty one are 2 to 4.
    ref->SetRefObjetDV(doc.GetObjetDV(5));
    Ferme(doc);

    const QString nom = Fichier("tout.dvs");
    ASSERT_TRUE(doc.SaveToFile(nom, false, false, FDossier.path()));
    TLDVNode relu;
    ASSERT_TRUE(relu.LoadFromFile(nom, false, true));
    EXPECT_EQ(Classes(relu), Classes(doc));
    EXPECT_EQ(Textes(relu), Textes(doc));
    auto* refRelue = dynamic_cast<TDVObjRefCible*>(relu.GetObjetDV(ref->AbsoluteIndex()));
    ASSERT_TRUE(refRelue);
    // The reference must lead to the reloaded document's own element, not to the one in doc.
    EXPECT_EQ(refRelue->RefObjetDV(), relu.GetObjetDV(5));
    // Saving under the same name keeps the previous file as tout.~dvs, so the first save can be
    // compared with the second.
    ASSERT_TRUE(relu.SaveToFile(nom, false, false, FDossier.path()));
    EXPECT_TRUE(BytesEqual(Contenu(Fichier("tout.~dvs")), Contenu(nom)));
}
