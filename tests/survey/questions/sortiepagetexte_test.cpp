// What the open-text question writes into a generated page: each form of its
// answer input, its mandatory-answer lines and the lines that lock or free
// its other-specify field.
#include "base/logfile.h"
#include "platform/standardfolders.h"
#include "platform/tstringlist.h"
#include "support/outilsexternes.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tdvreponse.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/questions/registrequestionsdv.h"
#include "survey/questions/tdvquali.h"
#include "survey/questions/tdvtexte.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace testing::internal {
// googletest uses this specialisation when an assertion on a QString fails. It has to stand before
// the first assertion on that type, since a template may not be specialised once it has been
// instantiated. The quotes make an empty text or a trailing space visible.
template <> class UniversalPrinter<QString>
{
public:
    static void Print(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
};
// Puts each string on a line of its own, so the two lists of a failed comparison can be read
// against each other line by line.
template <> class UniversalPrinter<QStringList>
{
public:
    static void Print(const QStringList& l, std::ostream* os)
    {
        for (const QString& s : l)
            *os << "\n    " << s.toStdString();
    }
};
} // namespace testing::internal

namespace {

// Each call fills a fresh list, so a test can change one setting and ask again without finding the
// lines of the earlier form in front.
QStringList Saisie(TObjetDV& e)
{
    TStringList l;
    e.GetRepresentSaisieHTML(nullptr, l);
    return l.ToQStringList();
}

class SortiePageTexte : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The log folder is reset after the root has moved, here and again in TearDown, so that
        // neither a test nor what runs after it goes on with the other's folder.
        RegistreClassesQuestionsDV();
        StandardFolders::SetRoot(dossier.filePath(QStringLiteral("systeme")));
        ResetDossierLog();
    }
    void TearDown() override
    {
        // The temporary folder is a member and goes only with the fixture, after this method, so
        // the shared root no longer points to it when it is removed.
        StandardFolders::Reset();
        ResetDossierLog();
    }
    // Creates the missing parent folders first, as for "mod/flb.gif". The file is closed when `f`
    // goes out of scope, so its content is on disk before the caller uses the path. A failed open
    // marks the test as failed but does not stop it.
    QString Fichier(const QString& nom, const QByteArray& contenu)
    {
        const QString chemin = dossier.filePath(nom);
        QDir().mkpath(QFileInfo(chemin).absolutePath());
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
        return chemin;
    }
    // Joins the text of every .log file in the current log folder, read as Latin-1. A file that
    // cannot be opened adds nothing, so a test that looks for a message then fails on the missing
    // text.
    QString Journal() const
    {
        QString texte;
        const QDir dir(GetDossierLog());
        for (const QString& nom : dir.entryList({QStringLiteral("*.log")}, QDir::Files)) {
            QFile f(dir.filePath(nom));
            if (f.open(QIODevice::ReadOnly))
                texte += QString::fromLatin1(f.readAll());
        }
        return texte;
    }
    // A text question in a document, with the number and place the page
    // lines name.
    TDVTexte* Texte(TLDVNode& doc)
    {
        // AddObjetDV gives the index under which the document now holds the question. The pointer
        // returned here is borrowed and lasts no longer than `doc`.
        auto* t = dynamic_cast<TDVTexte*>(doc.GetObjetDV(doc.AddObjetDV(CreateObjetDV<TDVTexte>(&doc))));
        doc.Maj();
        // Set after Maj(), so these values stand whatever the update assigned. They differ so that
        // a mix-up shows: 7 goes into the field names Q7 and Q7A, 12 into NEW12, idx12 and imgA12.
        t->SetNoVulQuestion(7);
        t->SetAbsoluteIndex(12);
        t->SetJavaScript(false);
        doc.SetJavaScript(false);
        return t;
    }

    QTemporaryDir dossier;
};

} // namespace

TEST_F(SortiePageTexte, HiddenPaperAndPlainForms)
{
    TLDVNode doc;
    TDVTexte* t = Texte(doc);

    // Not shown: the default value travels hidden, safe inside its attribute.
    t->SetVoirHTML(false);
    t->SetIsValeurParDefaut(true);
    // The attribute is written between double quotes, so the quotes and angle brackets of the
    // value must become entities, while the apostrophe can stay as it is.
    t->SetValeurParDefaut(QStringLiteral("l'\"été\" <b>"));
    EXPECT_EQ(Saisie(*t),
              QStringList{"<INPUT TYPE=\"HIDDEN\" NAME=\"Q7\" VALUE=\"l'&quot;été&quot; &lt;b&gt;\" >"});

    // Paper: a ruled box as tall as the lines.
    t->SetVoirHTML(true);
    // Three lines give height:3em. The default value set above is still on, yet the paper box
    // shows none of it.
    t->SetNbLignes(3);
    doc.OptionDoc().ModDravenhol = TTypeModUtilisation::tmuImpressionPapier;
    EXPECT_EQ(
        Saisie(*t),
        QStringList{
            "<div style=\"border-width:1px;border-color:silver;border-style:solid;height:3em\"></div>"});

    // The box shows at most 110 characters and takes the whole length.
    doc.OptionDoc().ModDravenhol = TTypeModUtilisation::tmuDeploiement;
    t->SetNbLignes(1);
    // SIZE is the smaller of 200 and 110, MAXLENGTH the full 200. With the default value switched
    // off, VALUE is written empty although its text is still stored.
    t->SetNbCaracteres(200);
    t->SetIsValeurParDefaut(false);
    EXPECT_EQ(Saisie(*t),
              QStringList{"<INPUT TYPE=\"TEXT\" NAME=\"Q7\" SIZE=\"110\" MAXLENGTH=\"200\" VALUE=\"\">"});
    // The zone size replaces the character count in SIZE, and the file form has neither MAXLENGTH
    // nor VALUE.
    t->SetTailleZone(20);
    t->SetTypeFile(true);
    EXPECT_EQ(Saisie(*t), QStringList{"<INPUT TYPE=\"FILE\" NAME=\"Q7\" SIZE=\"20\">"});
}

TEST_F(SortiePageTexte, SearchInADataSource)
{
    TLDVNode doc;
    auto quali = CreateObjetDV<TDVQuali>(&doc);
    quali->SetRepQuali(TTypeRepQuali::tqIllimite);
    for (int i = 0; i < 3; ++i)
        quali->AddChild(CreateObjetDV<TDVReponse>(&doc, i < 2 ? QStringLiteral("r") : QString()));
    auto* q = doc.GetObjetDV(doc.AddObjetDV(std::move(quali)));
    TDVTexte* t = Texte(doc);
    q->SetNoVulQuestion(3);
    t->SetUseChaineConnexion(true);
    t->SetChaineConnexion(QStringLiteral("C:\\DATA\\BASE.G01"));
    // Each line pairs a question number with a source field. Question 3 is the choice question, so
    // it becomes one box for each labelled answer, Q3R1 and Q3R2, its empty last answer giving
    // none. Number 9 matches no question here and becomes the plain name Q9.
    t->ChampsArecuperer().SetText(QStringLiteral("3=NOM\n9=AGE"));
    t->SetCaptionEnrichissement(QStringLiteral("Chercher \"ici\""));
    t->SetNbCaracteres(10);

    const QString appel = QStringLiteral(
        "FenetrePopup('vultar.dll?FIND=7_12&TEXT='+document.MRLFLD.Q7.value,'_','width=300,height=300',7,"
        "new Array(Q3R1,Q3R2,Q9))");
    // These four lines open both the button and the picture form, so the search control itself is
    // at index 4, which the check on the other source relies on.
    const QStringList debut{"<TABLE BORDER=\"0\" cellpadding=\"0\" cellspacing=\"0\"><TR><TD>",
                            "<INPUT TYPE=\"TEXT\" NAME=\"Q7\" SIZE=\"10\" MAXLENGTH=\"10\" VALUE=\"\">",
                            "</TD><TD>", "&nbsp;&nbsp;&nbsp;"};
    EXPECT_EQ(
        Saisie(*t),
        (debut +
         QStringList{"<INPUT TYPE=\"BUTTON\" NAME=\"NEW12\" VALUE=\" Chercher &quot;ici&quot; \" onclick=\"" +
                         appel + "\">",
                     "&nbsp;", "</TD></TR></TABLE>"}));

    // The picture form makes the same call as the button, and only the file name of the picture's
    // path reaches the page.
    t->SetIsImageEnrichissement(true);
    t->SetImageEnrichissement(QStringLiteral("C:\\IMG\\loupe.gif"));
    EXPECT_EQ(Saisie(*t), (debut + QStringList{"<a href=\"javascript:void(0)\" onclick=\"javascript:" +
                                                   appel + "\"><img src=\"loupe.gif\" border=\"0\"></a>",
                                               "&nbsp;", "</TD></TR></TABLE>"}));

    // Another kind of source fills nothing of the page.
    t->SetChaineConnexion(QStringLiteral("C:\\DATA\\liste.csv"));
    EXPECT_TRUE(Saisie(*t)[4].contains(QLatin1String(",7,null)\"><img"))) << Saisie(*t)[4].toStdString();

    // Taking up the value of a question replaces the text box with a list holding one empty
    // option, and the search control with a blank.
    t->SetIsRepriseValeurQuest(true);
    EXPECT_EQ(Saisie(*t), (QStringList{"<TABLE BORDER=\"0\" cellpadding=\"0\" cellspacing=\"0\"><TR><TD>",
                                       "<SELECT NAME=\"Q7\">", "<OPTION VALUE=\"\">  </OPTION>", "</SELECT>",
                                       "</TD><TD>", "&nbsp", "</TD></TR></TABLE>"}));
}

TEST_F(SortiePageTexte, SuggestionListsAndTheOtherField)
{
    TLDVNode doc;
    doc.SetPathMod(dossier.filePath(QStringLiteral("mod")) + u'/');
    // The file exists but holds no picture, so it is the reading that fails, not the search for
    // the file.
    Fichier(QStringLiteral("mod/flb.gif"), "pas une image");
    TDVTexte* t = Texte(doc);
    t->SetUseFichierAideSaisie(true);
    // Two lines of 15 characters give the MAXLENGTH of 30 expected below, while SIZE stays at 15.
    t->SetNbCaracteres(15);
    t->SetNbLignes(2);

    // Suggest box: its picture cannot be read, so no height and a log line.
    t->SetUseRechercheAsynchrone(true);
    const QStringList suggestion = Saisie(*t);
    // Stops the test on a wrong size, because the lines below index into the list.
    ASSERT_EQ(suggestion.size(), 4);
    EXPECT_EQ(
        suggestion[1],
        "<td><INPUT TYPE=\"TEXT\" NAME=\"Q7\" SIZE=\"15\" MAXLENGTH=\"30\" VALUE=\"\" "
        "style=\";border-width:1px;border-style:solid;border-top-color: #ABADB3;border-right-color: #DBDFE6;"
        "border-bottom-color: #E3E9EF;border-left-color: #ABADB3;\"></td>");
    EXPECT_EQ(suggestion[2], "<TD><img id=\"imgA12\" src=\"flb.gif\" style=\"cursor:pointer\" "
                             "onmouseout=\"this.src='flb.gif'\" onmouseover=\"this.src='flbon.gif'\" "
                             "onclick=\"CallSuggest(document.MRLFLD.Q7,'*')\"></td>");
    EXPECT_TRUE(Journal().contains(QLatin1String("Erreur chargement flb.gif"))) << Journal().toStdString();

    // A drop-down list with the other-specify field beside it.
    t->SetUseRechercheAsynchrone(false);
    t->SetEnrichissable(true);
    t->SetLibelleEnrichissable(QStringLiteral("Autre"));
    // Back to one line, so the other field's MAXLENGTH is 15 x 1 = 15.
    t->SetNbLignes(1);
    QStringList autre = Saisie(*t);
    ASSERT_EQ(autre.size(), 13);
    EXPECT_TRUE(autre[7].contains(QLatin1String(">Autre</span>")));
    // Cuts the cell down to its span, the 7 being the length of "</span>", so whatever surrounds
    // the label is not compared.
    autre[7] = autre[7].mid(autre[7].indexOf(QLatin1String("<span")));
    autre[7].truncate(autre[7].indexOf(QLatin1String("</span>")) + 7);
    EXPECT_EQ(autre,
              (QStringList{"<TABLE BORDER=\"0\" cellpadding=\"0\" cellspacing=\"0\"><TR><TD>",
                           "<SELECT name=\"Q7\">", "<OPTION VALUE=\"\">  </OPTION>", "</SELECT>",
                           "</TD><TD width=\"3em\">", "&nbsp;", "</TD><TD>",
                           "<span id=\"idx12A\" class=\"fontquestmarl\">Autre</span>", "</TD><TD>", "&nbsp;",
                           "</TD><TD>",
                           "<INPUT TYPE=\"TEXT\" NAME=\"Q7A\" SIZE=\"15\" MAXLENGTH=\"15\" VALUE=\"\">",
                           "</TD></TR></TABLE>"}));
}

TEST_F(SortiePageTexte, MandatoryLinesAndTheOtherFieldsState)
{
    TLDVNode doc;
    TDVTexte* t = Texte(doc);
    t->SetIsObligatoire(true);
    TLDVPageHTML pages;
    pages.Add(std::make_unique<TDVPageHTML>());
    // Three calls leave two lines: the plain question gives one, the list with its other field
    // gives one that tests both fields, and the hidden question adds none.
    t->GenObligatoire(&pages, 0);
    t->SetUseFichierAideSaisie(true);
    t->SetEnrichissable(true);
    t->GenObligatoire(&pages, 0);
    t->SetVoirHTML(false);
    t->GenObligatoire(&pages, 0);
    EXPECT_TRUE(pages.IsQuestObligatoire);
    // `result` stands last in each line, so verifQuestions runs even after an earlier question has
    // failed. In the second line Q7A is checked only when the check of Q7 gives false.
    EXPECT_EQ(
        pages.GetItem(0)->TSLOblig.ToQStringList(),
        (QStringList{"result = verifQuestions (Fo.Q7,'idx12',false,null,null,false,null) && result;",
                     "result = ( verifQuestions (Fo.Q7,'idx12',false,null,null,false,null) || verifQuestions "
                     "(Fo.Q7A,'idx12',false,null,null,false,null)) && result;"}));

    TStringList off, on;
    // True asks for the lines that lock the field, false for those that free it. Locking also
    // empties the field, and freeing does not bring the text back. The question is still hidden
    // here, which does not hold these lines back.
    t->GetTextJvsExtarVerifQn(off, true);
    t->GetTextJvsExtarVerifQn(on, false);
    EXPECT_EQ(off.ToQStringList(),
              (QStringList{"   LaForm.Q7A.value = \"\"", "   LaForm.Q7A.disabled = true",
                           "   if (LaForm.Q7A.style)", "      LaForm.Q7A.style.backgroundColor =\"#CCCCCC\"",
                           "   if  ((document.all)&&(document.all.idx12A)) document.all.idx12A.style.color "
                           "=\"#CCCCCC\""}));
    EXPECT_EQ(on.ToQStringList(),
              (QStringList{
                  "   LaForm.Q7A.disabled = false", "   if (LaForm.Q7A.style)",
                  "      LaForm.Q7A.style.backgroundColor=\"\"",
                  "   if  ((document.all)&&(document.all.idx12A)) document.all.idx12A.style.color =\"\""}));
    TStringList suggestion;
    // With the suggest box the lines act on the picture instead of Q7A, inside a try block whose
    // empty catch lets the script go on if the element cannot be used.
    t->SetUseRechercheAsynchrone(true);
    t->GetTextJvsExtarVerifQn(suggestion, true);
    EXPECT_EQ(suggestion.ToQStringList(),
              (QStringList{"   try {", "   FindElement(\"ImgA12\").disabled=true; ", "   }", "   catch(e){",
                           "   }"}));
    TStringList rien;
    // The other field is still allowed, but without the entry-help file there is nothing to lock.
    t->SetUseFichierAideSaisie(false);
    t->GetTextJvsExtarVerifQn(rien, true);
    EXPECT_EQ(rien.Count(), 0);

    // Kept for the end, so that all the comparisons above have run on a machine without node.
    SKIP_SANS_OUTIL("node");
    // The statements have no semicolons, so the line breaks kept by Text() are what separates
    // them. The function around them lets node check their syntax without running them.
    EXPECT_EQ(ErreurNodeCheck(QStringLiteral("var LaForm;function f(){\n") + off.Text() + on.Text() +
                              suggestion.Text() + QStringLiteral("}\n"))
                  .toStdString(),
              "");
}
