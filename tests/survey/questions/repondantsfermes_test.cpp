// Respondents answering closed questions in generated pages, in Chromium,
// with real mouse clicks, key presses and drags (tests/pages/parcours.js):
// every page posts once it is answered as the question allows, and every
// control the page decided on gives the verdict data entry gives on the
// answers the page posted.
//
// The studies are drawn (tests/support/tirage.h): one closed question per
// page, over every presentation a browser can drive (numbered, bulleted and
// plain boxes with the box left or right, box pictures, drop-down lists,
// HTML and Flash tabs, an image map, blocks clicked, blocks dragged into
// ranks), with one answer, several up to a limit or any number (whatever
// count from 1 to the number of labels the question keeps: data entry takes
// every answer all the same), ranked or not, mandatory or not, a minimum of
// one or two answers; answered, left
// empty or given too few answers; answers given by clicks, by keys (lists
// always, boxes and box pictures by Tab and Space or Enter when drawn), by
// drags, some given and taken back or changed on the way. Its controls read
// the question through every value function (Vn, Sn, REPONDU, RANK,
// SCORERANK, NBCAR, RNB). Flash movies and mobile cards are left out: no
// browser here plays the one, and the other has no answer field.
//
// The answers posted are read from the form's body by the rule the survey's
// receiving side reads ranked answers by, independently of the page: a
// value "kOr" is answer k at rank r, any other value an answer number, in
// the order posted; data entry's formula tree then gives its verdicts.
//
// Beside it: a table of the value functions over every presentation's
// fields (jsdom), and named cases of lists holding an answer once, of the
// image map's second click and of box pictures by keys.
#include "platform/standardfolders.h"
#include "questionnaire/formulafunctions.h"
#include "questionnaire/tarbre32dir.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/valeurmanquante.h"
#include "support/outilsexternes.h"
#include "support/tirage.h"
#include "survey/document/emetteurspages.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"
#include "survey/elements/registreemetteurspages.h"
#include "survey/elements/scriptsscores.h"
#include "survey/elements/tdvaffichescore.h"
#include "survey/elements/tdvresultat.h"
#include "survey/elements/tdvtheme.h"
#include "survey/model/tcontrolpartypeitem.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tdvreponse.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tlstcontrolpartype.h"
#include "survey/questions/lecturescorequali.h"
#include "survey/questions/registrequestionsdv.h"
#include "survey/questions/tdvquali.h"
#include "survey/questions/tdvtexte.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kA = 5; // answers of every question
const char* const kLibelles[kA] = {"Alpha", "Bravo", "Charlie", "Delta", "Echo"};
// The scores of the answers, and so of the places of a ranking; the third
// has none.
const double kScores[kA] = {4, -1.5, TVultarQuestion::ScoreVierge, 2.25, 7};
// How a presentation is answered.
enum class Geste { Cases, Listes, Carte, Blocs, Glisse };

struct Presentation
{
    const char* nom;
    TTypePresQuali presentation;
    bool images; // box pictures
    Geste geste;
};

// One study: its question's settings and what its respondent does.
struct Etude
{
    const Presentation* presentation = nullptr;
    TTypeRepQuali rep = TTypeRepQuali::tqUneSeule;
    bool ordonnee = false;
    bool obligatoire = false;
    int minimum = 1;
    bool clavier = false; // boxes by Tab and Space
    bool voir = true;     // false: the answer fields alone, hidden
    bool fichier = false; // the answers taken from a text file, in one list
    // The count a question of any number of answers keeps, which bounds
    // nothing: data entry takes every answer whatever it holds (0: kA).
    int compte = 0;
    // The page totals its scores (the document shows scores), by this rule.
    bool score = false;
    TDVSTypeDeScore typeScore = TDVSTypeDeScore::tsSomme;
    // The scores of its answers (ScoreVierge: none).
    double scores[kA] = {kScores[0], kScores[1], kScores[2], kScores[3], kScores[4]};
    // The answers the respondent gives, in the order given, when the study
    // decides them (else they are drawn).
    std::vector<int> impose;

    // How many answers the question takes.
    int NbReponses() const
    {
        return rep == TTypeRepQuali::tqUneSeule ? 1 : rep == TTypeRepQuali::tqlimite ? 3 : kA;
    }
    // What the question stores as its count.
    int CompteStocke() const
    {
        return rep == TTypeRepQuali::tqIllimite && compte > 0 ? compte : NbReponses();
    }
    bool Plusieurs() const { return rep != TTypeRepQuali::tqUneSeule; }
    // The ranks a page holds: a ranked question's, and always those of
    // blocks dragged into ranks.
    bool Rangs() const { return ordonnee || presentation->geste == Geste::Glisse; }

    QJsonArray etapes;         // the respondent's steps, the send button last
    std::vector<int> reponses; // the answers the page must post, in order
    bool poste = true;         // whether the page must post
    QString refus;             // the message of a page that must not post

    QString Nom() const
    {
        return QStringLiteral("%1, %2%3%4, minimum %5%6")
            .arg(QString::fromLatin1(presentation->nom),
                 rep == TTypeRepQuali::tqUneSeule ? QStringLiteral("one answer")
                 : rep == TTypeRepQuali::tqlimite
                     ? QStringLiteral("up to 3 answers")
                     : QStringLiteral("any number of answers (count %1)").arg(CompteStocke()),
                 ordonnee ? QStringLiteral(", ranked") : QString(),
                 obligatoire ? QStringLiteral(", mandatory") : QString())
            .arg(minimum)
            .arg(clavier ? QStringLiteral(", by keys") : QString());
    }
};

// The formulas of the question's controls, each reading it by one value
// function; the texts of its answers in the order expected and reversed.
QStringList Formules(const std::vector<int>& reponses)
{
    QStringList f;
    for (int v = 0; v <= kA; ++v)
        f.append(QStringLiteral("V1=%1").arg(v));
    f << QStringLiteral("V1>1") << QStringLiteral("REPONDU(V1)=1");
    for (int r = 1; r <= kA; ++r)
        f.append(QStringLiteral("REPONDU(V1,%1)=1").arg(r));
    f << QStringLiteral("S1>0") << QStringLiteral("S1=4") << QStringLiteral("S1<0") << QStringLiteral("S1=0")
      << QStringLiteral("NBCAR(V1)>12");
    for (int r = 1; r <= kA; ++r) {
        for (int place = 0; place <= 3; ++place)
            f.append(QStringLiteral("RANK(V1;%1)=%2").arg(r).arg(place));
        f.append(QStringLiteral("SCORERANK(V1;%1)>0").arg(r));
        f.append(QStringLiteral("SCORERANK(V1;%1)=4").arg(r));
    }
    QStringList libelles;
    for (int k : reponses)
        libelles.append(QString::fromLatin1(kLibelles[k - 1]));
    QStringList inverse = libelles;
    std::reverse(inverse.begin(), inverse.end());
    for (const QStringList& l : {libelles, inverse}) {
        f.append(QStringLiteral("RNB(\"%1\";V1)=1").arg(l.join(QStringLiteral("¤"))));
        f.append(QStringLiteral("RNB(\"/ %1 /\";V1)=1").arg(l.join(QStringLiteral(" / "))));
    }
    return f;
}

QString Texte(const std::vector<int>& v)
{
    QStringList l;
    for (int k : v)
        l.append(QString::number(k));
    return u'[' + l.join(u',') + u']';
}

class RepondantsFermes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegistreClassesQuestionsDV();
        EnregistreEmetteursPages();
        StandardFolders::SetRoot(dir.filePath(QStringLiteral("systeme")));
    }
    void TearDown() override
    {
        RetireTousEmetteursPages();
        StandardFolders::Reset();
    }
    QString Fichier(const QString& nom, const QByteArray& contenu)
    {
        QFile f(dir.filePath(nom));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
        return dir.filePath(nom);
    }
    QString Image(const QString& nom, int l, int h)
    {
        QImage image(l, h, QImage::Format_RGB32);
        image.fill(Qt::gray);
        EXPECT_TRUE(image.save(dir.filePath(nom), "PNG"));
        return dir.filePath(nom);
    }

    // The study's page, written as page<n>.htm, with its question's
    // controls; the document that made it is kept for data entry's side.
    QString Page(int n, const Etude& e, const QStringList& formules, TLDVNode& doc)
    {
        auto q = CreateObjetDV<TDVQuali>(&doc, QStringLiteral("Question"));
        q->SetPresentation(e.presentation->presentation);
        q->SetRepQuali(e.rep);
        q->SetNbReponses(e.CompteStocke());
        q->SetOrdonnee(e.ordonnee);
        q->SetIsObligatoire(e.obligatoire);
        q->SetMinReponse(e.minimum);
        q->SetTypeDeScore(e.typeScore);
        for (int i = 1; i <= kA + 1; ++i) {
            auto reponse =
                CreateObjetDV<TDVReponse>(&doc, i <= kA ? QString::fromLatin1(kLibelles[i - 1]) : QString());
            if (i <= kA) {
                reponse->SetIsScoreVierge(e.scores[i - 1] == TVultarQuestion::ScoreVierge);
                reponse->SetScore(reponse->IsScoreVierge() ? 0 : e.scores[i - 1]);
            }
            q->AddChild(std::move(reponse));
        }
        auto* quali = dynamic_cast<TDVQuali*>(doc.GetObjetDV(doc.AddObjetDV(std::move(q))));
        quali->SetVoirHTML(e.voir);
        if (e.fichier) {
            quali->SetFichierTexte(
                Fichier(QStringLiteral("reponses.txt"), "Alpha\r\nBravo\r\nCharlie\r\nDelta\r\nEcho\r\n"));
            quali->SetUseFichierTexte(true);
        }
        if (quali->IsCurseur()) {
            for (int k = 1; k <= kA; ++k)
                quali->Curseurs().Add(Image(QStringLiteral("pos%1.png").arg(k), 40, 20));
            quali->SetImageCurseurHorizontal(Image(QStringLiteral("barre.png"), 200, 10));
            quali->SetImageBoutonCurseurH(Image(QStringLiteral("bouton.png"), 10, 16));
        }
        if (e.presentation->images) {
            quali->SetImagesCaseEmpty(Image(QStringLiteral("vide.png"), 14, 14));
            quali->SetImagesCaseChecked(Image(QStringLiteral("coche.png"), 14, 14));
            quali->SetImagesCaseDisabled(Image(QStringLiteral("grise.png"), 14, 14));
            quali->SetUseImagesCase(true);
            quali->SetUseImagesCasePerso(true);
        }
        if (e.presentation->presentation == TTypePresQuali::tqImageMAP) {
            Image(QStringLiteral("plan.png"), 250, 50);
            QByteArray zones;
            for (int k = 0; k < kA; ++k)
                zones += QStringLiteral("<area shape=\"rect\" coords=\"%1,0,%2,49\" href=\"#\" alt=\"z\">")
                             .arg(k * 50)
                             .arg(k * 50 + 49)
                             .toUtf8();
            quali->SetFichierMapping(
                Fichier(QStringLiteral("carte.htm"),
                        "<html><body><img src=\"plan.png\" usemap=\"#m\"><map name=\"m\">" + zones +
                            "</map></body></html>"));
            quali->ZoneMapping().SetText(QStringLiteral("1=1\n2=2\n3=3\n4=4\n5=5"));
            quali->SetIsMapping(true);
        }
        if (e.presentation->presentation == TTypePresQuali::tqSelectRepByHTML)
            // Blocks and the mark put on the chosen ones, showing a ranked
            // block's rank.
            quali->SetModeleFlash(
                Fichier(QStringLiteral("blocs.htm"),
                        "<html><body><div dvsmod=\"R\" style=\"width:90px;height:20px;margin:4px\">"
                        "[LR]</div><span dvsmod=\"C\" style=\"display:none\">v<b dvsLabel=\"1\">"
                        "</b></span></body></html>"));
        if (e.presentation->presentation == TTypePresQuali::tqOrdonneeHTML)
            quali->SetModeleFlash(Fichier(
                QStringLiteral("ordre.htm"),
                "<html><body><table><tr><td><div Ordonnee=\"1\" style=\"width:90px;height:20px\">[LR]</div>"
                "</td></tr></table><table><tr><td>[ORDNUM]</td><td><div OrdCont=\"1\" "
                "style=\"width:100px;height:26px;border:1px "
                "solid\">&nbsp;</div></td></tr></table></body></html>"));
        for (const QString& formule : formules) {
            TControlParTypeItem* c = quali->Controles().Add();
            c->UseFormule = true;
            c->InverseTest = false;
            c->Formule = formule;
            c->Message = QStringLiteral("leve");
        }
        // A page that totals its scores also shows the question's score as
        // the respondent answers.
        TDVAfficheScore* affiche = nullptr;
        if (e.score) {
            auto a = CreateObjetDV<TDVAfficheScore>(&doc, QStringLiteral("Votre score"));
            affiche = a.get();
            doc.AddObjetDV(std::move(a));
        }
        doc.AddObjetDV(CreateObjetDV<TDVTexte>(&doc, QStringLiteral("Fin")));
        doc.OnErrorItem = [this](const QString& m, int, TObject*) { erreurs.append(m); };
        doc.Maj();
        if (affiche)
            affiche->NoQuestScore = quali->NoVulQuestion();
        doc.SetFichier(Fichier(QStringLiteral("page%1.fge").arg(n), QByteArray()));
        doc.SetGenJavaExterieur(false);
        doc.SetJavaScript(true);
        doc.OptionDoc().SetParamExploit(TTypeExploitation::teCGI);
        doc.OptionDoc().ModDravenhol = TTypeModUtilisation::tmuDeploiement;
        doc.OptionDoc().MailTo = false;
        doc.OptionDoc().AdresseRetour = QStringLiteral("reponses");
        doc.OptionDoc().ShowScore = e.score;
        doc.GenereHTML(-1, false);
        // The page's verdicts: each control run as before posting, a
        // confirmation asked meaning it raised ("r": left out of the page).
        QFile page(dir.filePath(QStringLiteral("page%1.HTM").arg(n)));
        EXPECT_TRUE(page.open(QIODevice::ReadOnly));
        QString html = QString::fromUtf8(page.readAll());
        page.close();
        const QString verdicts = QStringLiteral(R"JS(<script>
function VerdictsPage(){
  var sortie="", confirme=window.confirm, confirmes={}, leve;
  window.confirm=function(){ leve=true; return true; };
  for (var j=0;j<%1;j++){
    var f=window["verif_CtrlRepFormule_0_"+j];
    if (!f){ sortie+="r"; continue; }
    leve=false; window.CtrlFormulesConfirmes={};
    try { f(true); sortie+=leve?"1":"0"; } catch(e){ sortie+="e"; }
    for (var c in window.CtrlFormulesConfirmes) confirmes[c]=window.CtrlFormulesConfirmes[c];
  }
  window.CtrlFormulesConfirmes=confirmes;
  // What was confirmed stays confirmed for these answers, as the page
  // keeps it: the controls do not ask again when it is sent.
  window.confirm=confirme;
  return sortie;
}
</script>
)JS")
                                     .arg(formules.size());
        html.replace(QLatin1String("</BODY>"), verdicts + QStringLiteral("</BODY>"));
        EXPECT_TRUE(page.open(QIODevice::WriteOnly | QIODevice::Truncate));
        page.write(html.toUtf8());
        return QStringLiteral("page%1.HTM").arg(n);
    }

    // Data entry's verdicts on the answers posted.
    static QString VerdictsSaisie(TLDVNode& doc, const std::vector<int>& reponses,
                                  const QStringList& formules)
    {
        TvultarParam p;
        std::unique_ptr<TVultarQuestion> q(doc.GetObjetDV(0)->GetVultarQuestion());
        auto* quali = dynamic_cast<TvultarQuali*>(q.get());
        EXPECT_NE(quali, nullptr);
        if (!quali)
            return {};
        // Its labels counted as data entry counts them once it reads the
        // questionnaire.
        quali->LeNbDeRep = quali->FReponses.Count();
        p.AjouteVraiChamps(std::move(q));
        // The classic file holds no score mode: the study's document gives
        // it at opening.
        quali->CopieRegleScore(TvultarQuali());
        AppliqueScoresDocument(p, doc);
        if (!reponses.empty()) {
            for (size_t i = 0; i < reponses.size(); ++i)
                quali->rep[i] = quint8(reponses[i]);
            quali->LeNbRep = quint8(reponses.size());
            quali->SetTypeRep(quali->NbrRep == 1 ? quali->rep[0] : quali->LeNbRep);
        }
        p.CreerBuffer();
        QString verdicts;
        for (const QString& f : formules) {
            TArbre32Dir arbre(&p, FormulaFunctions);
            verdicts += arbre.Teste(f) ? u'1' : u'0';
        }
        return verdicts;
    }

    QTemporaryDir dir;
    QStringList erreurs;
};

} // namespace

// The value functions of a page's formulas (Vn, Sn, REPONDU with and
// without an answer, RANK, SCORERANK, NBCAR, the whole text in RNB) read a
// closed question from the fields of every presentation as data entry reads
// the answers those fields post. Each presentation's fields are set as its
// widget sets them, for no answer, one, two and three.
TEST_F(RepondantsFermes, ValueFunctionsReadEveryPresentation)
{
    const Presentation cases{"boxes", TTypePresQuali::tqCocheNoPuceGauche, false, Geste::Cases};
    const Presentation images{"box pictures", TTypePresQuali::tqCocheNoPuceGauche, true, Geste::Cases};
    const Presentation listes{"lists", TTypePresQuali::tqListe, false, Geste::Listes};
    const Presentation ongletsHTML{"HTML tabs", TTypePresQuali::tqTabHTML, false, Geste::Listes};
    const Presentation ongletsFlash{"Flash tabs", TTypePresQuali::tqTabFlash, false, Geste::Listes};
    const Presentation curseur{"cursor", TTypePresQuali::tqCurseur, false, Geste::Cases};
    const Presentation carte{"image map", TTypePresQuali::tqImageMAP, false, Geste::Carte};
    const Presentation blocs{"blocks clicked", TTypePresQuali::tqSelectRepByHTML, false, Geste::Blocs};
    const Presentation ordre{"blocks dragged into ranks", TTypePresQuali::tqOrdonneeHTML, false,
                             Geste::Glisse};
    const TTypeRepQuali une = TTypeRepQuali::tqUneSeule, trois = TTypeRepQuali::tqlimite,
                        toutes = TTypeRepQuali::tqIllimite;
    struct Cas
    {
        const char* nom;
        const Presentation* presentation;
        TTypeRepQuali rep;
        bool ordonnee;
        bool voir;
        bool fichier;
        const char* pose; // JS: gives answer k, the (j+1)-th given, in form F
        bool ordreDonne;  // posted in the order given (lists, ranks), else in the fields' order
        int compte = 0;   // the count kept by a question of any number of answers
    };
    const Cas table[] = {
        {"boxes", &cases, toutes, false, true, false, "F['Q1R'+k].checked=true;", false},
        {"radios", &cases, une, false, true, false, "F.Q1R1[k-1].checked=true;", false},
        {"box pictures", &images, toutes, false, true, false, "F['Q1R'+k].value=String(k);", false},
        {"box pictures, one answer", &images, une, false, true, false, "F.Q1R1.value=String(k);", false},
        {"lists sharing one name", &listes, toutes, false, true, false, "F.Q1R1[j].value=String(k);", true},
        {"one list per answer allowed", &listes, trois, false, true, false, "F['Q1R'+(j+1)].value=String(k);",
         true},
        {"one list", &listes, une, false, true, false, "F.Q1R1.value=String(k);", false},
        {"HTML tabs", &ongletsHTML, toutes, false, true, false, "F.Q1R1[j].value=String(k);", true},
        {"Flash tabs", &ongletsFlash, trois, false, true, false, "F['Q1R'+(j+1)].value=String(k);", true},
        {"cursor", &curseur, une, false, true, false, "F.Q1R1.value=String(k);", false},
        {"cursor of a question of several", &curseur, toutes, false, true, false, "F.Q1R1.value=String(k);",
         false},
        {"image map", &carte, toutes, false, true, false, "F['Q1R'+k].value=String(k);", false},
        {"image map, one answer", &carte, une, false, true, false, "F.Q1R1.value=String(k);", false},
        {"image map, ranked", &carte, toutes, true, true, false, "F['Q1R'+k].value=k+'O'+(j+1);", true},
        {"blocks", &blocs, toutes, false, true, false, "F['Q1R'+k].value=String(k);", false},
        {"blocks, ranked", &blocs, trois, true, true, false, "F['Q1R'+k].value=k+'O'+(j+1);", true},
        {"blocks dragged into ranks", &ordre, toutes, false, true, false, "F['Q1R'+k].value=k+'O'+(j+1);",
         true},
        {"grid of ranks", &cases, toutes, true, true, false, "F['Q1R'+k][j].checked=true;", true},
        {"grid of rank pictures", &images, trois, true, true, false, "F['Q1R'+k].value=k+'O'+(j+1);", true},
        {"ranked lists sharing one name", &listes, toutes, true, true, false, "F.Q1R1[j].value=String(k);",
         true},
        {"one list per rank", &listes, trois, true, true, false, "F['Q1R'+(j+1)].value=String(k);", true},
        {"a file's lines, one answer", &listes, une, false, true, true, "F.Q1R1.value=String(k);", false},
        {"a file's lines, several", &listes, toutes, false, true, true, "F.Q1R1.options[k-1].selected=true;",
         false},
        {"not shown", &cases, toutes, false, false, false, "F['Q1R'+k].value=String(k);", false},
        {"not shown, one answer", &cases, une, false, false, false, "F.Q1R1.value=String(k);", false},
        // A question of any number of answers is one of several answers
        // whatever count it keeps.
        {"boxes, count 1", &cases, toutes, false, true, false, "F['Q1R'+k].checked=true;", false, 1},
        {"box pictures, count 2", &images, toutes, false, true, false, "F['Q1R'+k].value=String(k);", false,
         2},
        {"lists sharing one name, count 1", &listes, toutes, false, true, false, "F.Q1R1[j].value=String(k);",
         true, 1},
        {"HTML tabs, count 1", &ongletsHTML, toutes, false, true, false, "F.Q1R1[j].value=String(k);", true,
         1},
        {"image map, count 1", &carte, toutes, false, true, false, "F['Q1R'+k].value=String(k);", false, 1},
        {"image map, ranked, count 1", &carte, toutes, true, true, false, "F['Q1R'+k].value=k+'O'+(j+1);",
         true, 1},
        {"blocks, count 2", &blocs, toutes, false, true, false, "F['Q1R'+k].value=String(k);", false, 2},
        {"cursor of a question of several, count 1", &curseur, toutes, false, true, false,
         "F.Q1R1.value=String(k);", false, 1},
        {"not shown, count 1", &cases, toutes, false, false, false, "F['Q1R'+k].value=String(k);", false, 1},
    };
    const std::vector<std::vector<int>> donnees = {{}, {3}, {4, 2}, {5, 1, 3}};
    SKIP_SANS_OUTIL("node");
    int comparees = 0;
    for (size_t n = 0; n < std::size(table); ++n) {
        const Cas& c = table[n];
        SCOPED_TRACE(c.nom);
        Etude e;
        e.presentation = c.presentation;
        e.rep = c.rep;
        e.ordonnee = c.ordonnee;
        e.voir = c.voir;
        e.fichier = c.fichier;
        e.compte = c.compte;
        // What a question of this kind can hold, in the order it posts it.
        std::vector<std::vector<int>> jeux;
        for (const std::vector<int>& d : donnees)
            if (int(d.size()) <= (c.presentation == &curseur ? 1 : e.NbReponses()))
                jeux.push_back(d);
        std::vector<std::vector<int>> postees = jeux;
        if (!c.ordreDonne)
            for (std::vector<int>& p : postees)
                std::sort(p.begin(), p.end());
        QStringList formules = Formules({});
        for (const std::vector<int>& p : postees)
            formules += Formules(p).mid(Formules({}).size());
        TLDVNode doc;
        erreurs.clear();
        const QString page = Page(int(n), e, formules, doc);
        // A file's lines in one list give no order of choice: the functions
        // reading it are left out of the page, with the reason.
        if (!c.fichier) {
            EXPECT_TRUE(erreurs.isEmpty()) << erreurs.join(u'\n').toStdString();
        }
        QFile f(dir.filePath(page));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QJsonArray jeuxJs;
        for (const std::vector<int>& d : jeux) {
            QJsonArray a;
            for (int k : d)
                a.append(k);
            jeuxJs.append(a);
        }
        const TResultatDom r =
            ExecuteDom(QString::fromUtf8(f.readAll()),
                       QStringLiteral(R"JS(
(function(){
  var F=document.MRLFLD, sortie=[], jeux=%1;
  var vide=function(){
    for (var i=0;i<F.elements.length;i++){
      var E=F.elements[i];
      if (!/^Q1R\d+$/.test(E.name)) continue;
      if (E.type=="checkbox" || E.type=="radio") E.checked=false;
      else if (E.type=="select-one") E.selectedIndex=0;
      else if (E.type=="select-multiple") for (var o=0;o<E.options.length;o++) E.options[o].selected=false;
      else E.value="";
    }
  };
  for (var n=0;n<jeux.length;n++){
    vide();
    for (var j=0;j<jeux[n].length;j++){ var k=jeux[n][j]; %2 }
    sortie.push(VerdictsPage());
  }
  return sortie.join(" ");
})()
)JS")
                           .arg(QString::fromUtf8(QJsonDocument(jeuxJs).toJson(QJsonDocument::Compact)),
                                QString::fromUtf8(c.pose)));
        ASSERT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
        const QStringList lignes = r.result.split(u' ');
        ASSERT_EQ(lignes.size(), qsizetype(jeux.size())) << r.result.toStdString();
        for (size_t i = 0; i < jeux.size(); ++i) {
            const QString saisie = VerdictsSaisie(doc, postees[i], formules);
            ASSERT_EQ(lignes[qsizetype(i)].size(), saisie.size());
            for (qsizetype j = 0; j < saisie.size(); ++j) {
                if (lignes[qsizetype(i)].at(j) == u'r') {
                    EXPECT_TRUE(c.fichier) << formules[j].toStdString() << " left out of the page";
                    continue;
                }
                ++comparees;
                EXPECT_EQ(lignes[qsizetype(i)].at(j), saisie.at(j))
                    << formules[j].toStdString() << " on " << Texte(postees[i]).toStdString();
            }
        }
    }
    std::printf("%d verdicts compared over %d presentations\n", comparees, int(std::size(table)));
}

namespace {

QJsonObject Clic(const QString& selecteur, int n = 0)
{
    return {{QStringLiteral("clic"), selecteur}, {QStringLiteral("n"), n}};
}
QJsonObject Touche(const QString& touche)
{
    return {{QStringLiteral("touche"), touche}};
}

// The answers a form's body posts for question 1 (a form of the page posts
// as text/plain: one "name=value" a line): "kOr" is answer k at rank r, any
// other value an answer number; answers at ranks in their ranks' order,
// others in the order posted, each once. An empty list means no answer.
std::vector<int> ReponsesPostees(const QString& corps, QString* faute)
{
    struct Valeur
    {
        int k;
        int r; // 0: no rank
    };
    std::vector<Valeur> valeurs;
    static const QRegularExpression champ(QStringLiteral("^Q1R\\d+$"));
    for (const QString& ligne : corps.split(QStringLiteral("\r\n"))) {
        const qsizetype egal = ligne.indexOf(u'=');
        if (egal < 0 || !champ.match(ligne.left(egal)).hasMatch())
            continue;
        const QString v = ligne.mid(egal + 1);
        if (v.isEmpty())
            continue;
        const qsizetype o = v.indexOf(u'O');
        bool okK = false, okR = true;
        const int k = (o < 0 ? v : v.left(o)).toInt(&okK);
        const int r = o < 0 ? 0 : v.mid(o + 1).toInt(&okR);
        if (!okK || !okR || k < 1 || k > kA) {
            *faute = QStringLiteral("posted value %1 is no answer").arg(v);
            continue;
        }
        valeurs.push_back({k, r});
    }
    std::stable_sort(valeurs.begin(), valeurs.end(), [](const Valeur& a, const Valeur& b) {
        return (a.r == 0 ? INT_MAX : a.r) < (b.r == 0 ? INT_MAX : b.r);
    });
    std::vector<int> reponses;
    for (const Valeur& v : valeurs)
        if (std::find(reponses.begin(), reponses.end(), v.k) == reponses.end())
            reponses.push_back(v.k);
    return reponses;
}

} // namespace

// One answer at two places of a question's lists (two ranks, or posted
// twice) is refused at once: an answer another list holds cannot be chosen
// by the keys or the mouse (it is shown unavailable), one set all the same
// (as a page script sets a value) is taken back with the page's message.
// Freed, it can be chosen again.
TEST_F(RepondantsFermes, ListsHoldAnAnswerOnce)
{
    SKIP_SANS_OUTIL("node");
    SKIP_SANS_OUTIL("chromium");
    const Presentation listes{"lists", TTypePresQuali::tqListe, false, Geste::Listes};
    Etude partagees, rangs;
    partagees.presentation = rangs.presentation = &listes;
    partagees.rep = TTypeRepQuali::tqIllimite;
    rangs.rep = TTypeRepQuali::tqlimite;
    rangs.ordonnee = rangs.obligatoire = true;
    TLDVNode d1, d2;
    const QString page1 = Page(1, partagees, {}, d1);
    const QString page2 = Page(2, rangs, {}, d2);
    ASSERT_TRUE(erreurs.isEmpty()) << erreurs.join(u'\n').toStdString();
    auto tape = [](const QString& liste, int n, const char* lettre) {
        return QJsonArray{QJsonObject{{QStringLiteral("clic"), liste}, {QStringLiteral("n"), n}},
                          Touche(QStringLiteral("Escape")), Touche(QString::fromLatin1(lettre))};
    };
    auto suite = [](QJsonArray a, const QJsonArray& b) {
        for (const QJsonValue& v : b)
            a.append(v);
        return a;
    };
    const QString liste = QStringLiteral("select[name=Q1R1]");
    const QString lit = QStringLiteral(
        "[].map.call(document.querySelectorAll('select[name^=Q1R]'),function(l){return l.value;}).join(',')");
    QJsonArray a = suite(tape(liste, 0, "c"), tape(liste, 1, "c"));
    a.append(QJsonObject{
        {QStringLiteral("eval"),
         QString(lit + QStringLiteral(
                           "+'|'+document.querySelectorAll('select[name=Q1R1]')[1].options[3].disabled"))}});
    // Set by a script of the page, then its change told.
    a.append(QJsonObject{
        {QStringLiteral("eval"),
         QString(QStringLiteral("var L=document.querySelectorAll('select[name=Q1R1]')[2];"
                                "L.value='3';L.dispatchEvent(new Event('change',{bubbles:true}));") +
                 lit)}});
    // Taken from the first list, free for the second.
    a.append(QJsonObject{
        {QStringLiteral("liste"), liste}, {QStringLiteral("n"), 0}, {QStringLiteral("texte"), QString()}});
    a = suite(a, tape(liste, 1, "c"));
    a.append(QJsonObject{{QStringLiteral("eval"), lit}});
    a.append(Clic(QStringLiteral("input[name=SENDBTN]")));
    // Ranks 1 and 2, then the answer of rank 1 again at rank 3, then another.
    QJsonArray b = suite(suite(tape(QStringLiteral("select[name=Q1R1]"), 0, "c"),
                               tape(QStringLiteral("select[name=Q1R2]"), 0, "a")),
                         tape(QStringLiteral("select[name=Q1R3]"), 0, "c"));
    b.append(QJsonObject{{QStringLiteral("eval"), lit}});
    // The keys pass the answer held at rank 1 on their way.
    b.append(QJsonObject{{QStringLiteral("liste"), QStringLiteral("select[name=Q1R3]")},
                         {QStringLiteral("texte"), QStringLiteral("Delta")}});
    b.append(Clic(QStringLiteral("input[name=SENDBTN]")));
    const QJsonObject o = DemandeHarnais(
        {{QStringLiteral("kind"), QStringLiteral("parcours")},
         {QStringLiteral("folder"), dir.path()},
         {QStringLiteral("scenarios"),
          QJsonArray{QJsonObject{{QStringLiteral("page"), page1}, {QStringLiteral("steps"), a}},
                     QJsonObject{{QStringLiteral("page"), page2}, {QStringLiteral("steps"), b}}}}});
    const QJsonArray r = o.value(QStringLiteral("scenarios")).toArray();
    ASSERT_EQ(r.size(), 2) << o.value(QStringLiteral("fatal")).toString().toStdString();
    auto resultats = [](const QJsonObject& s, QStringList* dialogues) {
        QStringList l;
        for (const QJsonValue& e : s.value(QStringLiteral("steps")).toArray()) {
            if (e.toObject().value(QStringLiteral("result")).isString())
                l.append(e.toObject().value(QStringLiteral("result")).toString());
            for (const QJsonValue& d : e.toObject().value(QStringLiteral("dialogs")).toArray())
                dialogues->append(d.toObject().value(QStringLiteral("message")).toString());
        }
        return l;
    };
    QStringList dialogues;
    const QJsonObject s1 = r.at(0).toObject();
    EXPECT_TRUE(s1.value(QStringLiteral("errors")).toArray().isEmpty());
    EXPECT_EQ(resultats(s1, &dialogues), (QStringList{"3,,,,|true", "3,,,,", ",3,,,"}));
    EXPECT_EQ(dialogues, QStringList{QStringLiteral("Vous devez choisir des réponses uniques.")});
    ASSERT_EQ(s1.value(QStringLiteral("posts")).toArray().size(), 1);
    QString faute;
    EXPECT_EQ(ReponsesPostees(s1.value(QStringLiteral("posts")).toArray().at(0).toString(), &faute),
              std::vector<int>{3});
    dialogues.clear();
    const QJsonObject s2 = r.at(1).toObject();
    EXPECT_TRUE(s2.value(QStringLiteral("errors")).toArray().isEmpty());
    EXPECT_EQ(resultats(s2, &dialogues), QStringList{"3,1,"});
    EXPECT_TRUE(dialogues.isEmpty()) << dialogues.join(u'|').toStdString();
    ASSERT_EQ(s2.value(QStringLiteral("posts")).toArray().size(), 1);
    EXPECT_EQ(ReponsesPostees(s2.value(QStringLiteral("posts")).toArray().at(0).toString(), &faute),
              (std::vector<int>{3, 1, 4}));
}

// The image map's second click at the very spot of the first lands on the
// zone, not on the mark the first one put there, and takes the answer back;
// box pictures are reached by Tab and ticked by Space or Enter, as boxes.
TEST_F(RepondantsFermes, MapsAndBoxPicturesAnswerEveryClickAndKey)
{
    SKIP_SANS_OUTIL("node");
    SKIP_SANS_OUTIL("chromium");
    const Presentation carte{"image map", TTypePresQuali::tqImageMAP, false, Geste::Carte};
    const Presentation images{"box pictures", TTypePresQuali::tqCocheNoPuceGauche, true, Geste::Cases};
    Etude une, plusieurs, cases, radios;
    une.presentation = plusieurs.presentation = &carte;
    plusieurs.rep = TTypeRepQuali::tqIllimite;
    cases.presentation = radios.presentation = &images;
    cases.rep = TTypeRepQuali::tqIllimite;
    TLDVNode d[4];
    const QString pages[] = {Page(1, une, {}, d[0]), Page(2, plusieurs, {}, d[1]), Page(3, cases, {}, d[2]),
                             Page(4, radios, {}, d[3])};
    ASSERT_TRUE(erreurs.isEmpty()) << erreurs.join(u'\n').toStdString();
    auto zone = [](int x) {
        return QJsonObject{{QStringLiteral("clic"), QStringLiteral("img[usemap]")},
                           {QStringLiteral("x"), x},
                           {QStringLiteral("y"), 25}};
    };
    auto lit = [](const char* expression) {
        return QJsonObject{{QStringLiteral("eval"), QString::fromLatin1(expression)}};
    };
    const char* champs =
        "[1,2,3,4,5].map(function(k){var c=document.MRLFLD['Q1R'+k];return c?c.value:'';}).join(',')";
    const QJsonArray scenarios[] = {
        {zone(125), lit("document.MRLFLD.Q1R1.value+'/'+document.getElementById('Q1DIVMAP1').style.display"),
         zone(125), lit("document.MRLFLD.Q1R1.value+'/'+document.getElementById('Q1DIVMAP1').style.display"),
         zone(125), lit("document.MRLFLD.Q1R1.value")},
        {zone(75), zone(175), zone(75), lit(champs), Clic(QStringLiteral("input[name=SENDBTN]"))},
        {Clic(QStringLiteral("#idx0")), Touche(QStringLiteral("Tab")), Touche(QStringLiteral("Space")),
         Touche(QStringLiteral("Tab")), Touche(QStringLiteral("Tab")), Touche(QStringLiteral("Enter")),
         lit(champs), Touche(QStringLiteral("Space")), lit(champs),
         Clic(QStringLiteral("input[name=SENDBTN]"))},
        {Clic(QStringLiteral("#idx0")), Touche(QStringLiteral("Tab")), Touche(QStringLiteral("Tab")),
         Touche(QStringLiteral("Space")), lit("document.MRLFLD.Q1R1.value"),
         Clic(QStringLiteral("input[name=SENDBTN]"))},
    };
    QJsonArray requete;
    for (int i = 0; i < 4; ++i)
        requete.append(
            QJsonObject{{QStringLiteral("page"), pages[i]}, {QStringLiteral("steps"), scenarios[i]}});
    const QJsonObject o = DemandeHarnais({{QStringLiteral("kind"), QStringLiteral("parcours")},
                                          {QStringLiteral("folder"), dir.path()},
                                          {QStringLiteral("scenarios"), requete}});
    const QJsonArray r = o.value(QStringLiteral("scenarios")).toArray();
    ASSERT_EQ(r.size(), 4) << o.value(QStringLiteral("fatal")).toString().toStdString();
    const QStringList attendus[] = {{"3/inline", "/none", "3"}, {",,,4,"}, {"1,,3,,", "1,,,,"}, {"2"}};
    const std::vector<int> postes[] = {{}, {4}, {1}, {2}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const QJsonObject s = r.at(i).toObject();
        EXPECT_TRUE(s.value(QStringLiteral("errors")).toArray().isEmpty())
            << QJsonDocument(s.value(QStringLiteral("errors")).toArray()).toJson().toStdString();
        QStringList l;
        for (const QJsonValue& e : s.value(QStringLiteral("steps")).toArray())
            if (e.toObject().value(QStringLiteral("result")).isString())
                l.append(e.toObject().value(QStringLiteral("result")).toString());
        EXPECT_EQ(l, attendus[i]);
        if (i > 0) {
            ASSERT_EQ(s.value(QStringLiteral("posts")).toArray().size(), 1);
            QString faute;
            EXPECT_EQ(ReponsesPostees(s.value(QStringLiteral("posts")).toArray().at(0).toString(), &faute),
                      postes[i]);
        }
    }
}

namespace {

const QString kObligatoire = QStringLiteral("Veuillez remplir tous les champs obligatoires.");

const Presentation kPresentations[] = {
    {"numbered boxes", TTypePresQuali::tqCocheNumGauche, false, Geste::Cases},
    {"bulleted boxes, box right", TTypePresQuali::tqCocheNonNumDroite, false, Geste::Cases},
    {"plain boxes", TTypePresQuali::tqCocheNoPuceGauche, false, Geste::Cases},
    {"box pictures", TTypePresQuali::tqCocheNoPuceGauche, true, Geste::Cases},
    {"numbered box pictures, box right", TTypePresQuali::tqCocheNumDroite, true, Geste::Cases},
    {"lists", TTypePresQuali::tqListe, false, Geste::Listes},
    {"HTML tabs", TTypePresQuali::tqTabHTML, false, Geste::Listes},
    {"Flash tabs", TTypePresQuali::tqTabFlash, false, Geste::Listes},
    {"image map", TTypePresQuali::tqImageMAP, false, Geste::Carte},
    {"blocks clicked", TTypePresQuali::tqSelectRepByHTML, false, Geste::Blocs},
    {"blocks dragged into ranks", TTypePresQuali::tqOrdonneeHTML, false, Geste::Glisse},
};

// The respondent's steps, drawn for one study; the answers the page holds
// afterwards follow from them as each widget works.
class Respondant
{
public:
    Respondant(Etude& e, std::mt19937& g) : E(e), G(g) {}

    void Joue()
    {
        const int limite = E.NbReponses();
        // Left empty now and then; else as many answers as the question
        // allows, sometimes fewer than its minimum.
        int n = 0;
        if (Entre(0, 5) > 0) {
            const int bas = E.Plusieurs() && E.minimum > 1 && Entre(0, 4) > 0 ? E.minimum : 1;
            n = Entre(bas, limite);
        }
        std::vector<int> toutes{1, 2, 3, 4, 5};
        std::shuffle(toutes.begin(), toutes.end(), G);
        if (!E.impose.empty()) {
            // The answers the study decided, given in a drawn order.
            choisies = E.impose;
            std::shuffle(choisies.begin(), choisies.end(), G);
            autres.clear();
            for (int k : toutes)
                if (std::find(choisies.begin(), choisies.end(), k) == choisies.end())
                    autres.push_back(k);
        } else {
            choisies.assign(toutes.begin(), toutes.begin() + n);
            autres.assign(toutes.begin() + n, toutes.end());
        }
        switch (E.presentation->geste) {
        case Geste::Cases:
            E.ordonnee ? Grille() : Cases();
            break;
        case Geste::Listes:
            Listes();
            break;
        case Geste::Carte:
            Carte();
            break;
        case Geste::Blocs:
            Blocs();
            break;
        case Geste::Glisse:
            Glisse();
            break;
        }
        // What the page must do with it.
        // The minimum is checked first, a question left empty that must be
        // answered included.
        const int donnees = int(E.reponses.size());
        if (E.Plusieurs() && E.minimum > 1 && donnees < E.minimum && (donnees > 0 || E.obligatoire)) {
            E.poste = false;
            E.refus = QStringLiteral("Le nombre requis de réponses pour cette question est de");
        } else if (E.obligatoire && donnees == 0) {
            E.poste = false;
            E.refus = kObligatoire;
        }
        E.etapes.append(QJsonObject{{QStringLiteral("eval"), QStringLiteral("VerdictsPage()")}});
        E.etapes.append(Clic(QStringLiteral("input[name=SENDBTN]")));
    }

private:
    int Entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(G); }
    bool Pile() { return Entre(0, 1) == 0; }
    void Ajoute(const QJsonObject& o) { E.etapes.append(o); }

    // A box, radio or picture of answer k (rank r in a grid), clicked or
    // reached by Tab from the question's label and pressed with Space.
    void Case(int k, int r = 0)
    {
        const bool images = E.presentation->images;
        if (E.clavier) {
            Ajoute(Clic(QStringLiteral("#idx0")));
            for (int i = 0; i < k; ++i)
                Ajoute(Touche(QStringLiteral("Tab")));
            Ajoute(Touche(QStringLiteral("Space")));
            return;
        }
        if (images)
            Ajoute(Clic(r > 0           ? QStringLiteral("#img_Q1R%1_%2").arg(k).arg(r)
                        : E.Plusieurs() ? QStringLiteral("#img_Q1R%1").arg(k)
                                        : QStringLiteral("#img_Q1R%1_1").arg(k)));
        else if (r > 0)
            Ajoute(Clic(QStringLiteral("input[name=Q1R%1]").arg(k), r - 1));
        else if (E.Plusieurs())
            Ajoute(Clic(QStringLiteral("input[name=Q1R%1]").arg(k)));
        else
            Ajoute(Clic(QStringLiteral("input[name=Q1R1]"), k - 1));
    }

    // Boxes and box pictures: several ticked, one taken back on the way;
    // one answer changed before it is given. Posted in the fields' order.
    void Cases()
    {
        if (!E.Plusieurs()) {
            // A radio once checked stays so: another answer first only
            // when one is given.
            if (!autres.empty() && !choisies.empty() && Pile())
                Case(autres[0]);
            if (!choisies.empty()) {
                Case(choisies[0]);
                // A picture is taken back by a second click, and given again.
                if (E.presentation->images && Pile()) {
                    Case(choisies[0]);
                    Case(choisies[0]);
                }
            } else if (!autres.empty() && E.presentation->images && Pile()) {
                Case(autres[0]);
                Case(autres[0]);
            }
            E.reponses = choisies;
            return;
        }
        const bool detour = !autres.empty() && int(choisies.size()) < E.NbReponses() && Pile();
        if (detour)
            Case(autres[0]);
        for (size_t i = 0; i < choisies.size(); ++i) {
            Case(choisies[i]);
            if (detour && i == 0)
                Case(autres[0]);
        }
        if (detour && choisies.empty())
            Case(autres[0]);
        E.reponses = choisies;
        std::sort(E.reponses.begin(), E.reponses.end());
    }

    // The grid of ranks: answer k at rank r, ranks given in any order; an
    // answer not ranked first put at a rank, then pushed out of it.
    void Grille()
    {
        std::vector<int> rangs;
        for (size_t r = 1; r <= choisies.size(); ++r)
            rangs.push_back(int(r));
        std::shuffle(rangs.begin(), rangs.end(), G);
        for (int r : rangs) {
            if (!autres.empty() && Entre(0, 3) == 0)
                Case(autres[0], r);
            Case(choisies[size_t(r - 1)], r);
        }
        E.reponses = choisies;
    }

    // One list (or tab) to answer k by keys; 0 empties it.
    void Liste(int liste, int k)
    {
        const bool partagee = E.rep == TTypeRepQuali::tqIllimite;
        Ajoute(QJsonObject{
            {QStringLiteral("liste"), partagee ? QStringLiteral("select[name=Q1R1]")
                                               : QStringLiteral("select[name=Q1R%1]").arg(liste)},
            {QStringLiteral("n"), partagee ? liste - 1 : 0},
            {QStringLiteral("texte"), k > 0 ? QString::fromLatin1(kLibelles[k - 1]) : QString()}});
    }

    // Lists: one answer per list, the lists filled in any order; unranked,
    // some lists left empty between others. A list given another answer
    // first, or emptied and given again.
    void Listes()
    {
        const int listes = E.NbReponses();
        std::vector<int> places;
        if (E.ordonnee) {
            for (size_t i = 1; i <= choisies.size(); ++i)
                places.push_back(int(i));
        } else {
            std::vector<int> toutes;
            for (int i = 1; i <= listes; ++i)
                toutes.push_back(i);
            std::shuffle(toutes.begin(), toutes.end(), G);
            places.assign(toutes.begin(), toutes.begin() + int(choisies.size()));
        }
        std::vector<size_t> ordre(choisies.size());
        for (size_t i = 0; i < ordre.size(); ++i)
            ordre[i] = i;
        std::shuffle(ordre.begin(), ordre.end(), G);
        for (size_t i : ordre) {
            const int d = Entre(0, 3);
            if (d == 0 && !autres.empty())
                Liste(places[i], autres[0]);
            else if (d == 1) {
                Liste(places[i], choisies[i]);
                Liste(places[i], 0);
            }
            Liste(places[i], choisies[i]);
        }
        // Posted in the lists' order.
        std::vector<std::pair<int, int>> parListe;
        for (size_t i = 0; i < choisies.size(); ++i)
            parListe.push_back({places[i], choisies[i]});
        std::sort(parListe.begin(), parListe.end());
        E.reponses.clear();
        for (const auto& p : parListe)
            E.reponses.push_back(p.second);
    }

    // A zone of the map: its own zone, zone k from the left (50 pixels
    // wide), clicked at a spot of its own, the same spot again to take it
    // back.
    void Zone(int k, int x)
    {
        Ajoute(QJsonObject{{QStringLiteral("clic"), QStringLiteral("img[usemap]")},
                           {QStringLiteral("x"), (k - 1) * 50 + x},
                           {QStringLiteral("y"), 25}});
    }
    void Carte()
    {
        if (!E.Plusieurs()) {
            // Another zone first only when one is given: it moves the mark.
            if (!autres.empty() && !choisies.empty() && Pile())
                Zone(autres[0], 20);
            if (!choisies.empty()) {
                Zone(choisies[0], 25);
                if (Pile()) {
                    Zone(choisies[0], 25);
                    Zone(choisies[0], 30);
                }
            }
            E.reponses = choisies;
            return;
        }
        // A zone chosen and taken back by a click at the same spot, while a
        // place remains for it.
        const bool detour = !autres.empty() && int(choisies.size()) < E.NbReponses() && Pile();
        for (size_t i = 0; i < choisies.size(); ++i) {
            if (detour && i + 1 == choisies.size()) {
                Zone(autres[0], 12);
                Zone(autres[0], 12);
            }
            Zone(choisies[i], 20 + int(i));
        }
        if (detour && choisies.empty()) {
            Zone(autres[0], 12);
            Zone(autres[0], 12);
        }
        E.reponses = choisies;
        if (!E.ordonnee)
            std::sort(E.reponses.begin(), E.reponses.end());
    }

    // Blocks clicked: ticked in turn (a ranked question ranks them in the
    // order clicked), one clicked twice on the way.
    void Bloc(int k) { Ajoute(Clic(QStringLiteral("#IdxR%1_0").arg(k))); }
    void Blocs()
    {
        if (!E.Plusieurs()) {
            // Another block first only when one is given: it is replaced.
            if (!autres.empty() && !choisies.empty() && Pile())
                Bloc(autres[0]);
            if (!choisies.empty())
                Bloc(choisies[0]);
            E.reponses = choisies;
            return;
        }
        const bool detour = !autres.empty() && int(choisies.size()) < E.NbReponses() && Pile();
        if (detour)
            Bloc(autres[0]);
        for (size_t i = 0; i < choisies.size(); ++i) {
            Bloc(choisies[i]);
            if (detour && i == 0)
                Bloc(autres[0]);
        }
        if (detour && choisies.empty())
            Bloc(autres[0]);
        E.reponses = choisies;
        if (!E.ordonnee)
            std::sort(E.reponses.begin(), E.reponses.end());
    }

    // Blocks dragged: answer k's block into the box of rank r, ranks in
    // any order.
    void Glisse()
    {
        std::vector<int> rangs;
        for (size_t r = 1; r <= choisies.size(); ++r)
            rangs.push_back(int(r));
        std::shuffle(rangs.begin(), rangs.end(), G);
        for (int r : rangs)
            Ajoute(QJsonObject{{QStringLiteral("glisse"),
                                QStringLiteral("[Ordonnee][Rep=Q1R%1]").arg(choisies[size_t(r - 1)])},
                               {QStringLiteral("vers"), QStringLiteral("[OrdCont][Rep='%1']").arg(r)}});
        E.reponses = choisies;
    }

    Etude& E;
    std::mt19937& G;
    std::vector<int> choisies; // in the order given (ranked: by rank)
    std::vector<int> autres;   // answers left out
};

} // namespace

TEST_F(RepondantsFermes, EveryPresentationPostsWhatItDecides)
{
    SKIP_SANS_OUTIL("node");
    SKIP_SANS_OUTIL("chromium");
    const quint64 graine = tirage::Graine(11);
    const int tours = tirage::Tours(1);
    tirage::Annonce(graine, tours);
    for (int tour = 0; tour < tours; ++tour) {
        std::mt19937 g(tirage::Germe32(graine + quint64(tour)));
        // Four studies of every presentation a round: each kind of answer
        // (one, up to a limit, any number, and one more drawn), two ranked
        // and two not, two mandatory and two not, paired by the draw; the
        // rest drawn too. Rounds draw other pairings.
        std::vector<Etude> etudes;
        for (const Presentation& p : kPresentations) {
            std::vector<TTypeRepQuali> reps{TTypeRepQuali::tqUneSeule, TTypeRepQuali::tqlimite,
                                            TTypeRepQuali::tqIllimite};
            reps.push_back(reps[size_t(std::uniform_int_distribution<int>(0, 2)(g))]);
            std::vector<bool> ordonnees{false, false, true, true}, obligatoires{false, false, true, true};
            std::shuffle(reps.begin(), reps.end(), g);
            std::shuffle(ordonnees.begin(), ordonnees.end(), g);
            std::shuffle(obligatoires.begin(), obligatoires.end(), g);
            for (size_t i = 0; i < reps.size(); ++i) {
                Etude e;
                e.presentation = &p;
                e.rep = reps[i];
                if (e.rep == TTypeRepQuali::tqIllimite)
                    e.compte = std::uniform_int_distribution<int>(1, kA)(g);
                e.ordonnee = ordonnees[i];
                e.obligatoire = obligatoires[i];
                e.minimum =
                    e.rep != TTypeRepQuali::tqUneSeule && std::uniform_int_distribution<int>(0, 2)(g) == 0
                        ? 2
                        : 1;
                e.clavier = p.geste == Geste::Cases && !e.ordonnee && e.rep != TTypeRepQuali::tqUneSeule &&
                            std::uniform_int_distribution<int>(0, 1)(g) == 0;
                Respondant(e, g).Joue();
                etudes.push_back(e);
            }
        }
        // Each study in a folder of its own: a document per page.
        std::vector<std::unique_ptr<TLDVNode>> documents;
        std::vector<QStringList> formules;
        QJsonArray scenarios;
        for (size_t i = 0; i < etudes.size(); ++i) {
            documents.push_back(std::make_unique<TLDVNode>());
            formules.push_back(Formules(etudes[i].reponses));
            erreurs.clear();
            const QString page = Page(int(i), etudes[i], formules[i], *documents[i]);
            ASSERT_TRUE(erreurs.isEmpty())
                << etudes[i].Nom().toStdString() << ": " << erreurs.join(u'\n').toStdString();
            scenarios.append(
                QJsonObject{{QStringLiteral("page"), page}, {QStringLiteral("steps"), etudes[i].etapes}});
        }
        // Played in batches, each within the runner's time.
        QJsonArray resultats;
        for (qsizetype debut = 0; debut < scenarios.size(); debut += 24) {
            QJsonArray lot;
            for (qsizetype i = debut; i < scenarios.size() && i < debut + 24; ++i)
                lot.append(scenarios.at(i));
            QString sortieErreurs;
            const QJsonObject o = DemandeHarnais({{QStringLiteral("kind"), QStringLiteral("parcours")},
                                                  {QStringLiteral("folder"), dir.path()},
                                                  {QStringLiteral("scenarios"), lot}},
                                                 &sortieErreurs);
            const QJsonArray r = o.value(QStringLiteral("scenarios")).toArray();
            ASSERT_EQ(r.size(), lot.size())
                << o.value(QStringLiteral("fatal")).toString().toStdString() << sortieErreurs.toStdString();
            for (const QJsonValue& v : r)
                resultats.append(v);
        }
        int evenements = 0, evaluations = 0, differences = 0, postees = 0, fautes = 0;
        QStringList rapport;
        for (size_t i = 0; i < etudes.size(); ++i) {
            const Etude& e = etudes[i];
            const QJsonObject r = resultats.at(int(i)).toObject();
            const QJsonArray etapes = r.value(QStringLiteral("steps")).toArray();
            evenements += int(e.etapes.size());
            QStringList dialogues;
            QString verdictsPage;
            for (const QJsonValue& s : etapes) {
                for (const QJsonValue& d : s.toObject().value(QStringLiteral("dialogs")).toArray())
                    dialogues.append(d.toObject().value(QStringLiteral("message")).toString());
                if (s.toObject().value(QStringLiteral("result")).isString())
                    verdictsPage = s.toObject().value(QStringLiteral("result")).toString();
            }
            const QJsonArray posts = r.value(QStringLiteral("posts")).toArray();
            QStringList faute;
            for (const QJsonValue& x : r.value(QStringLiteral("errors")).toArray())
                faute.append(x.toString());
            if (int(posts.size()) != (e.poste ? 1 : 0))
                faute.append(QStringLiteral("%1 posts, %2 expected; dialogs: %3")
                                 .arg(posts.size())
                                 .arg(e.poste ? 1 : 0)
                                 .arg(dialogues.join(QStringLiteral(" | "))));
            if (!e.poste && !dialogues.isEmpty() && !dialogues.last().startsWith(e.refus))
                faute.append(
                    QStringLiteral("refused with \"%1\" instead of \"%2\"").arg(dialogues.last(), e.refus));
            if (verdictsPage.size() != formules[i].size())
                faute.append(QStringLiteral("the page gave %1 verdicts for %2 controls")
                                 .arg(verdictsPage.size())
                                 .arg(formules[i].size()));
            if (posts.size() == 1) {
                ++postees;
                QString mauvais;
                const std::vector<int> postees = ReponsesPostees(posts.at(0).toString(), &mauvais);
                if (!mauvais.isEmpty())
                    faute.append(mauvais);
                if (postees != e.reponses)
                    faute.append(
                        QStringLiteral("posted %1, the respondent gave %2; body: %3")
                            .arg(Texte(postees), Texte(e.reponses), posts.at(0).toString().left(300)));
                const QString saisie = VerdictsSaisie(*documents[i], postees, formules[i]);
                if (verdictsPage.size() == saisie.size())
                    for (qsizetype j = 0; j < saisie.size(); ++j) {
                        ++evaluations;
                        if (verdictsPage.at(j) != saisie.at(j)) {
                            ++differences;
                            if (faute.size() < 12)
                                faute.append(QStringLiteral("%1: page %2, data entry %3 on %4")
                                                 .arg(formules[i][j], verdictsPage.at(j), saisie.at(j),
                                                      Texte(postees)));
                        }
                    }
            }
            if (!faute.isEmpty()) {
                ++fautes;
                rapport.append(QStringLiteral("study %1 (%2):\n  ").arg(i).arg(e.Nom()) +
                               faute.join(QStringLiteral("\n  ")));
            }
        }
        std::printf("round %d: %d studies, %d events, %d posted, %d verdicts compared, %d differ, %d studies "
                    "at fault\n",
                    tour, int(etudes.size()), evenements, postees, evaluations, differences, fautes);
        EXPECT_EQ(fautes, 0) << rapport.join(u'\n').toStdString()
                             << "\nreplay: " << tirage::Rejoue(graine + quint64(tour));
    }
}

namespace {

// The answer fields a form's body posts for question 1, with a value, in
// the order posted.
QStringList ChampsPostes(const QString& corps)
{
    static const QRegularExpression champ(QStringLiteral("^Q1R\\d+=.+$"));
    QStringList l;
    for (const QString& ligne : corps.split(QStringLiteral("\r\n")))
        if (champ.match(ligne).hasMatch())
            l.append(ligne);
    return l;
}

// A page as the receiving side sends it back to a respondent who returns
// to it: its answer fields hold the values given ("name=value", in the
// order posted) before the page starts, a box or radio ticked, a list's
// entry chosen (lists sharing a name in turn), another field's value set.
QString PageRemplie(const QString& html, const QStringList& valeurs)
{
    QJsonArray paires;
    for (const QString& v : valeurs) {
        const qsizetype egal = v.indexOf(u'=');
        paires.append(QJsonArray{v.left(egal), v.mid(egal + 1)});
    }
    QString page = html;
    page.replace(QLatin1String("</BODY>"),
                 QStringLiteral(R"JS(<script>
(function(P){
  var Pris=[];
  for (var i=0;i<P.length;i++){
    var L=document.MRLFLD.querySelectorAll('[name="'+P[i][0]+'"]');
    for (var j=0;j<L.length;j++){
      var E=L[j];
      if (Pris.indexOf(E)>=0) continue;
      if (E.type=="radio" || E.type=="checkbox"){
        if (E.value!=P[i][1]) continue;
        E.checked=true;
      }
      else E.value=P[i][1];
      Pris.push(E);
      break;
    }
  }
})(%1);
</script>
</BODY>)JS")
                     .arg(QString::fromUtf8(QJsonDocument(paires).toJson(QJsonDocument::Compact))));
    return page;
}

} // namespace

// A respondent coming back to a ranked question finds the page refilled
// with what it posted ("kOr": answer k at rank r): every ranked
// presentation shows the same answers at the same ranks, posts the same
// values again, and gives the next answer the next rank. Presentations
// whose answers are held in hidden fields are also refilled with plain
// answer numbers, the field of rank r holding the answer at rank r. Box
// pictures not ranked, the question's own, show the answers they post.
TEST_F(RepondantsFermes, RefilledPagesShowAndPostWhatTheyPosted)
{
    SKIP_SANS_OUTIL("node");
    SKIP_SANS_OUTIL("chromium");
    const Presentation cases{"grid", TTypePresQuali::tqCocheNoPuceGauche, false, Geste::Cases};
    const Presentation images{"grid of pictures", TTypePresQuali::tqCocheNumGauche, true, Geste::Cases};
    const Presentation listes{"lists", TTypePresQuali::tqListe, false, Geste::Listes};
    const Presentation carte{"image map", TTypePresQuali::tqImageMAP, false, Geste::Carte};
    const Presentation blocs{"blocks clicked", TTypePresQuali::tqSelectRepByHTML, false, Geste::Blocs};
    const Presentation ordre{"blocks dragged", TTypePresQuali::tqOrdonneeHTML, false, Geste::Glisse};
    const Presentation boites{"box pictures", TTypePresQuali::tqCocheNoPuceDroite, true, Geste::Cases};
    // Answers 3, 1 and 4 at ranks 1 to 3, then answer 5.
    auto zone = [](int k) {
        return QJsonObject{{QStringLiteral("clic"), QStringLiteral("img[usemap]")},
                           {QStringLiteral("x"), (k - 1) * 50 + 25},
                           {QStringLiteral("y"), 25}};
    };
    auto liste = [](const QString& selecteur, int n, int k) {
        return QJsonObject{{QStringLiteral("liste"), selecteur},
                           {QStringLiteral("n"), n},
                           {QStringLiteral("texte"), QString::fromLatin1(kLibelles[k - 1])}};
    };
    auto glisse = [](int k, int r) {
        return QJsonObject{{QStringLiteral("glisse"), QStringLiteral("[Ordonnee][Rep=Q1R%1]").arg(k)},
                           {QStringLiteral("vers"), QStringLiteral("[OrdCont][Rep='%1']").arg(r)}};
    };
    // What the page shows: the answer at each rank 1 to 5, "+" between two
    // answers shown at one rank.
    auto parRang = [](const char* corps) {
        return QStringLiteral("(function(){var F=document.MRLFLD,o=['','','','',''];"
                              "var m=function(r,k){if(r>=1&&r<=5)o[r-1]+=(o[r-1]?'+':'')+k;};%1;"
                              "return o.join(',');})()")
            .arg(QLatin1String(corps));
    };
    struct Cas
    {
        const char* nom;
        const Presentation* presentation;
        TTypeRepQuali rep;
        QJsonArray donne;   // answers 3, 1, 4 at ranks 1, 2, 3
        QJsonObject encore; // answer 5 at rank 4; none where 3 ranks are all
        QString montre;
        bool cache; // its answers live in hidden fields
        bool ordonnee = true;
        // Shown, then shown once answer 5 is given; posted, likewise.
        QString attendu = QStringLiteral("3,1,4,,");
        QString attenduEncore = QStringLiteral("3,1,4,5,");
        std::vector<int> voulu{3, 1, 4};
        std::vector<int> vouluEncore{3, 1, 4, 5};
    };
    const TTypeRepQuali trois = TTypeRepQuali::tqlimite, toutes = TTypeRepQuali::tqIllimite;
    const Cas table[] = {
        {"grid",
         &cases,
         toutes,
         {Clic(QStringLiteral("input[name=Q1R3]"), 0), Clic(QStringLiteral("input[name=Q1R1]"), 1),
          Clic(QStringLiteral("input[name=Q1R4]"), 2)},
         Clic(QStringLiteral("input[name=Q1R5]"), 3),
         parRang("for(var k=1;k<=5;k++)for(var r=1;r<=5;r++){var g=F['Q1R'+k];"
                 "if(g&&g[r-1]&&g[r-1].checked)m(r,k);}"),
         false},
        {"grid of pictures",
         &images,
         toutes,
         {Clic(QStringLiteral("#img_Q1R3_1")), Clic(QStringLiteral("#img_Q1R1_2")),
          Clic(QStringLiteral("#img_Q1R4_3"))},
         Clic(QStringLiteral("#img_Q1R5_4")),
         parRang(
             "for(var k=1;k<=5;k++)for(var r=1;r<=5;r++){var i=document.getElementById('img_Q1R'+k+'_'+r);"
             "if(i&&i.dvsChecked)m(r,k);}"),
         true},
        {"lists, one per rank",
         &listes,
         trois,
         {liste(QStringLiteral("select[name=Q1R1]"), 0, 3), liste(QStringLiteral("select[name=Q1R2]"), 0, 1),
          liste(QStringLiteral("select[name=Q1R3]"), 0, 4)},
         {},
         parRang("for(var r=1;r<=3;r++)if(F['Q1R'+r].value)m(r,F['Q1R'+r].value);"),
         false},
        {"lists sharing one name",
         &listes,
         toutes,
         {liste(QStringLiteral("select[name=Q1R1]"), 0, 3), liste(QStringLiteral("select[name=Q1R1]"), 1, 1),
          liste(QStringLiteral("select[name=Q1R1]"), 2, 4)},
         liste(QStringLiteral("select[name=Q1R1]"), 3, 5),
         parRang("var L=document.querySelectorAll('select[name=Q1R1]');"
                 "for(var r=1;r<=L.length;r++)if(L[r-1].value)m(r,L[r-1].value);"),
         false},
        {"blocks clicked",
         &blocs,
         toutes,
         {Clic(QStringLiteral("#IdxR3_0")), Clic(QStringLiteral("#IdxR1_0")),
          Clic(QStringLiteral("#IdxR4_0"))},
         Clic(QStringLiteral("#IdxR5_0")),
         parRang("for(var k=1;k<=5;k++){var b=document.getElementById('IdxR'+k+'_0');"
                 "if(b&&b.dvsChecked&&b.ObjLabel&&b.ObjCheck.style.display!='none')"
                 "m(parseInt(b.ObjLabel.innerHTML,10),k);}"),
         true},
        {"blocks dragged",
         &ordre,
         toutes,
         {glisse(3, 1), glisse(1, 2), glisse(4, 3)},
         glisse(5, 4),
         parRang(
             "for(var r=1;r<=5;r++){var c=document.querySelector(\"[OrdCont][Rep='\"+r+\"']\"),"
             "b=c?c.querySelector('[Ordonnee]'):null;if(b)m(r,b.getAttribute('Rep').replace('Q1R',''));}"),
         true},
        {"image map",
         &carte,
         toutes,
         {zone(3), zone(1), zone(4)},
         zone(5),
         // The mark's rank, and the rank its place gives the next click.
         parRang("for(var j=0;j<ObjMAPQ1.length;j++){var x=ObjMAPQ1[j],d=document.getElementById(x.Nom);"
                 "if(x.checked&&d&&d.style.display!='none')m(parseInt(d.textContent,10),x.Value+"
                 "(d.textContent==String(j+1)?'':'@'+(j+1)));}"),
         true},
        // Not ranked: the answers ticked, in the answers' order.
        {"box pictures",
         &boites,
         toutes,
         {Clic(QStringLiteral("#img_Q1R3")), Clic(QStringLiteral("#img_Q1R1")),
          Clic(QStringLiteral("#img_Q1R4"))},
         Clic(QStringLiteral("#img_Q1R5")),
         parRang("for(var k=1,r=1;k<=5;k++){var "
                 "i=document.getElementById('img_Q1R'+k);if(i&&i.dvsChecked)m(r++,k);}"),
         false,
         false,
         QStringLiteral("1,3,4,,"),
         QStringLiteral("1,3,4,5,"),
         {1, 3, 4},
         {1, 3, 4, 5}},
        {"box pictures, one answer",
         &boites,
         TTypeRepQuali::tqUneSeule,
         {Clic(QStringLiteral("#img_Q1R3_1"))},
         Clic(QStringLiteral("#img_Q1R5_1")),
         parRang("for(var k=1,r=1;k<=5;k++){var i=document.getElementById('img_Q1R'+k+'_1');"
                 "if(i&&i.dvsChecked)m(r++,k);}"),
         false,
         false,
         QStringLiteral("3,,,,"),
         QStringLiteral("5,,,,"),
         {3},
         {5}},
    };
    const QJsonObject envoie = Clic(QStringLiteral("input[name=SENDBTN]"));

    // Given by real clicks, keys and drags, and posted.
    std::vector<std::unique_ptr<TLDVNode>> documents;
    QStringList pages;
    QJsonArray joues;
    for (size_t i = 0; i < std::size(table); ++i) {
        const Cas& c = table[i];
        Etude e;
        e.presentation = c.presentation;
        e.rep = c.rep;
        e.ordonnee = c.ordonnee;
        documents.push_back(std::make_unique<TLDVNode>());
        erreurs.clear();
        pages.append(Page(int(i), e, {}, *documents.back()));
        ASSERT_TRUE(erreurs.isEmpty()) << c.nom << ": " << erreurs.join(u'\n').toStdString();
        QJsonArray etapes = c.donne;
        etapes.append(QJsonObject{{QStringLiteral("eval"), c.montre}});
        etapes.append(envoie);
        joues.append(QJsonObject{{QStringLiteral("page"), pages.last()}, {QStringLiteral("steps"), etapes}});
    }
    QJsonArray r = DemandeHarnais({{QStringLiteral("kind"), QStringLiteral("parcours")},
                                   {QStringLiteral("folder"), dir.path()},
                                   {QStringLiteral("scenarios"), joues}})
                       .value(QStringLiteral("scenarios"))
                       .toArray();
    ASSERT_EQ(r.size(), joues.size());
    std::vector<QStringList> postes;
    for (size_t i = 0; i < std::size(table); ++i) {
        SCOPED_TRACE(table[i].nom);
        const QJsonObject s = r.at(qsizetype(i)).toObject();
        EXPECT_TRUE(s.value(QStringLiteral("errors")).toArray().isEmpty())
            << QJsonDocument(s.value(QStringLiteral("errors")).toArray()).toJson().toStdString();
        const QJsonArray etapes = s.value(QStringLiteral("steps")).toArray();
        EXPECT_EQ(etapes.at(etapes.size() - 2).toObject().value(QStringLiteral("result")).toString(),
                  table[i].attendu);
        const QJsonArray posts = s.value(QStringLiteral("posts")).toArray();
        ASSERT_EQ(posts.size(), 1);
        postes.push_back(ChampsPostes(posts.at(0).toString()));
        QString faute;
        EXPECT_EQ(ReponsesPostees(posts.at(0).toString(), &faute), table[i].voulu);
        EXPECT_TRUE(faute.isEmpty()) << faute.toStdString();
    }

    // Sent back refilled: with what was posted, and where the answers live
    // in hidden fields, with the answers alone in their ranks' fields.
    struct Remplissage
    {
        size_t cas;
        bool simple;
        bool encore;
    };
    std::vector<Remplissage> remplissages;
    QJsonArray retours;
    for (size_t i = 0; i < std::size(table); ++i)
        for (bool simple : {false, true})
            for (bool encore : {false, true}) {
                const Cas& c = table[i];
                if ((simple && !c.cache) || (encore && c.encore.isEmpty()))
                    continue;
                const QStringList valeurs = simple ? QStringList{"Q1R1=3", "Q1R2=1", "Q1R3=4"} : postes[i];
                QFile f(dir.filePath(pages[qsizetype(i)]));
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                const QString nom = QStringLiteral("retour%1.HTM").arg(retours.size());
                Fichier(nom, PageRemplie(QString::fromUtf8(f.readAll()), valeurs).toUtf8());
                QJsonArray etapes{QJsonObject{{QStringLiteral("eval"), c.montre}}};
                if (encore) {
                    etapes.append(c.encore);
                    etapes.append(QJsonObject{{QStringLiteral("eval"), c.montre}});
                }
                etapes.append(envoie);
                retours.append(QJsonObject{{QStringLiteral("page"), nom}, {QStringLiteral("steps"), etapes}});
                remplissages.push_back({i, simple, encore});
            }
    r = DemandeHarnais({{QStringLiteral("kind"), QStringLiteral("parcours")},
                        {QStringLiteral("folder"), dir.path()},
                        {QStringLiteral("scenarios"), retours}})
            .value(QStringLiteral("scenarios"))
            .toArray();
    ASSERT_EQ(r.size(), retours.size());
    int fautes = 0;
    for (size_t n = 0; n < remplissages.size(); ++n) {
        const Remplissage& m = remplissages[n];
        const Cas& c = table[m.cas];
        const QJsonObject s = r.at(qsizetype(n)).toObject();
        QStringList faute;
        for (const QJsonValue& x : s.value(QStringLiteral("errors")).toArray())
            faute.append(x.toString());
        const QJsonArray etapes = s.value(QStringLiteral("steps")).toArray();
        const QString montre = etapes.at(0).toObject().value(QStringLiteral("result")).toString();
        if (montre != c.attendu)
            faute.append(QStringLiteral("shows %1").arg(montre));
        const QString ensuite = etapes.at(2).toObject().value(QStringLiteral("result")).toString();
        if (m.encore && ensuite != c.attenduEncore)
            faute.append(QStringLiteral("then shows %1").arg(ensuite));
        const QJsonArray posts = s.value(QStringLiteral("posts")).toArray();
        if (posts.size() != 1)
            faute.append(QStringLiteral("%1 posts").arg(posts.size()));
        else {
            QString mauvais;
            const std::vector<int> recu = ReponsesPostees(posts.at(0).toString(), &mauvais);
            const std::vector<int>& voulu = m.encore ? c.vouluEncore : c.voulu;
            if (!mauvais.isEmpty())
                faute.append(mauvais);
            const QStringList champs = ChampsPostes(posts.at(0).toString());
            if (recu != voulu || (!m.encore && champs != postes[m.cas]))
                faute.append(QStringLiteral("posts %1 (%2), first posted %3")
                                 .arg(Texte(recu), champs.join(u' '), postes[m.cas].join(u' ')));
        }
        if (!faute.isEmpty()) {
            ++fautes;
            ADD_FAILURE() << c.nom << ", refilled with " << (m.simple ? "plain answer numbers" : "its post")
                          << (m.encore ? ", then answer 5 given" : "") << ":\n  "
                          << faute.join(QStringLiteral("\n  ")).toStdString();
        }
    }
    std::printf("%d of %d refills at fault\n", fautes, int(remplissages.size()));
}

namespace {

// The score a study's question gives, on its own: its answers, their scores,
// how many it takes. The result page reads its largest total from such a
// question.
std::unique_ptr<TDVQuali> QuestionNotee(TLDVNode& Document, const Etude& e)
{
    auto q = CreateObjetDV<TDVQuali>(&Document, QStringLiteral("Question"));
    q->SetRepQuali(e.rep);
    q->SetNbReponses(e.CompteStocke());
    q->SetOrdonnee(e.ordonnee);
    q->SetTypeDeScore(e.typeScore);
    for (int i = 1; i <= kA + 1; ++i) {
        auto reponse =
            CreateObjetDV<TDVReponse>(&Document, i <= kA ? QString::fromLatin1(kLibelles[i - 1]) : QString());
        if (i <= kA) {
            reponse->SetIsScoreVierge(e.scores[i - 1] == TVultarQuestion::ScoreVierge);
            reponse->SetScore(reponse->IsScoreVierge() ? 0 : e.scores[i - 1]);
        }
        q->AddChild(std::move(reponse));
    }
    return q;
}

// The result page's script for a theme holding the question alone, passed
// at threshold `Seuil` (in percent of the largest total).
QString ScriptResultat(const Etude& e, double Seuil)
{
    TLDVNode doc;
    auto theme = CreateObjetDV<TDVTheme>(&doc, QStringLiteral("Partie"));
    theme->Seuil = Seuil;
    doc.AddObjetDV(std::move(theme));
    doc.AddObjetDV(QuestionNotee(doc, e));
    doc.AddObjetDV(CreateObjetDV<TDVResultat>(&doc));
    doc.AddObjetDV(CreateObjetDV<TDVTexte>(&doc, QStringLiteral("Fin")));
    doc.Maj();
    TObjetDV* resultat = nullptr;
    for (int i = 0; i < doc.Count(); ++i)
        if (dynamic_cast<TDVResultat*>(doc.GetObjetDV(i)))
            resultat = doc.GetObjetDV(i);
    TLDVPageHTML pages;
    pages.Add(std::make_unique<TDVPageHTML>());
    int index = resultat->AbsoluteIndex();
    resultat->SetTLDVPageHTML(&pages, 0);
    resultat->GetHTML2(nullptr, &pages, 0, nullptr, nullptr, false, index);
    return pages.GetItem(pages.Count() - 1)->Jvs.ToQStringList().join(u'\n');
}

// What data entry makes of the answers: the formula's value, the missing
// value when it has none.
double ValeurSaisie(TLDVNode& doc, const std::vector<int>& reponses, const QString& formule)
{
    TvultarParam p;
    std::unique_ptr<TVultarQuestion> q(doc.GetObjetDV(0)->GetVultarQuestion());
    auto* quali = dynamic_cast<TvultarQuali*>(q.get());
    if (!quali)
        return ValeurManquante();
    quali->LeNbDeRep = quali->FReponses.Count();
    p.AjouteVraiChamps(std::move(q));
    // Read as a study opens with its document: the classic file holds no
    // score mode, the document gives it.
    quali->CopieRegleScore(TvultarQuali());
    AppliqueScoresDocument(p, doc);
    if (!reponses.empty()) {
        for (size_t i = 0; i < reponses.size(); ++i)
            quali->rep[i] = quint8(reponses[i]);
        quali->LeNbRep = quint8(reponses.size());
        quali->SetTypeRep(quali->NbrRep == 1 ? quali->rep[0] : quali->LeNbRep);
    }
    p.CreerBuffer();
    TArbre32Dir arbre(&p, FormulaFunctions);
    arbre.Init(formule);
    return double(arbre.Calcule());
}

// The answers taking the largest total the page's mode gives: the best
// scored answers, as many as the question takes, when the mode adds them;
// the best one alone under mean, highest and lowest.
std::vector<int> ReponsesParfaites(const Etude& e)
{
    std::vector<int> ordre;
    for (int k = 1; k <= kA; ++k)
        if (e.scores[k - 1] != TVultarQuestion::ScoreVierge && e.scores[k - 1] > 0)
            ordre.push_back(k);
    std::sort(ordre.begin(), ordre.end(), [&e](int a, int b) { return e.scores[a - 1] > e.scores[b - 1]; });
    const bool uneSuffit = e.typeScore == TDVSTypeDeScore::tsMoy || e.typeScore == TDVSTypeDeScore::tsHigh ||
                           e.typeScore == TDVSTypeDeScore::tsLow;
    if (int(ordre.size()) > (uneSuffit ? 1 : e.NbReponses()))
        ordre.resize(size_t(uneSuffit ? 1 : e.NbReponses()));
    return ordre;
}

// The most the question's answers add up to, from its scores alone: its
// best scores above 0, as many as it takes (all or nothing's target).
double SommeMeilleures(const Etude& e)
{
    std::vector<double> positifs;
    for (double x : e.scores)
        if (x != TVultarQuestion::ScoreVierge && x > 0)
            positifs.push_back(x);
    std::sort(positifs.begin(), positifs.end(), std::greater<double>());
    double somme = 0;
    for (size_t k = 0; k < positifs.size() && int(k) < e.NbReponses(); ++k)
        somme += positifs[k];
    return somme;
}

// The most the page's total can take for the question under its mode, from
// its scores alone: the best answers it takes added when the mode adds them
// (SCOREMAX), the best single score under mean, highest and lowest (the
// best answer given alone; no answer adds nothing).
double TotalMaxMode(const Etude& e, double ScoreMax)
{
    if (e.typeScore != TDVSTypeDeScore::tsMoy && e.typeScore != TDVSTypeDeScore::tsHigh &&
        e.typeScore != TDVSTypeDeScore::tsLow)
        return ScoreMax;
    double meilleur = 0;
    for (double x : e.scores)
        if (x != TVultarQuestion::ScoreVierge)
            meilleur = qMax(meilleur, x);
    return meilleur;
}

} // namespace

// The page totals its scores when the document shows them: over every
// presentation, with one answer, up to a limit or any number (whatever
// count the question keeps), ranked or not, in every score mode (sum, mean,
// highest, lowest, all or nothing), answers scored positive, negative, zero
// or not at all, answers given by real clicks, keys and drags (now and then
// exactly the answers scoring the most under the mode), the page's total
// is the mode's own value on the answers the page posts, worked out here
// from their scores: their sum, their mean, the highest, the lowest (an
// answer without a score counts in none; no answer adds nothing), or
// their sum when it reaches the most the answers add up to, else 0; data
// entry's S1, the study opened with its document, is the page's total on
// the same answers (before: their sum whatever the mode, and the blank
// score for an answer without one); the page's largest total is the most
// the mode gives, and data entry's SCOREMAX(V1) is it: the most the
// answers add up to when the mode adds them, the best single score under
// mean, highest and lowest (before: SCOREMAX in every mode, so that the
// best answers showed less than 100%); the score shown beside the question
// as the respondent answers is what the total adds for it; and the result
// page's own script, run in the page with the page's total, shows it * 100
// / that largest total as it rounds a percent and passes the theme exactly
// when that reaches its threshold.
TEST_F(RepondantsFermes, ScoresAreDataEntrysOnTheAnswersGiven)
{
    SKIP_SANS_OUTIL("node");
    SKIP_SANS_OUTIL("chromium");
    // The pages' score lines read the questions as the program registers
    // at start-up.
    EnregistreLecteurScoreQuali();
    struct Retire
    {
        ~Retire() { DefinitLecteurScoreQuali({}); }
    } retire;
    const quint64 graine = tirage::Graine(126);
    const int tours = tirage::Tours(1);
    tirage::Annonce(graine, tours);
    for (int tour = 0; tour < tours; ++tour) {
        std::mt19937 g(tirage::Germe32(graine + quint64(tour)));
        auto entre = [&g](int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); };
        std::vector<Etude> etudes;
        std::vector<double> seuils;
        int rangPresentation = 0;
        for (const Presentation& p : kPresentations) {
            const TTypeRepQuali reps[] = {TTypeRepQuali::tqUneSeule, TTypeRepQuali::tqlimite,
                                          TTypeRepQuali::tqIllimite, TTypeRepQuali::tqIllimite};
            std::vector<int> ordre{0, 1, 2, 3};
            std::shuffle(ordre.begin(), ordre.end(), g);
            for (int r : ordre) {
                const TTypeRepQuali rep = reps[r];
                Etude e;
                e.presentation = &p;
                e.rep = rep;
                if (rep == TTypeRepQuali::tqIllimite)
                    e.compte = entre(1, kA);
                e.ordonnee = entre(0, 2) == 0;
                e.score = true;
                // Every mode with one answer and with several, over the
                // presentations.
                e.typeScore = TDVSTypeDeScore((rangPresentation + 3 * r + tour) % 6);
                // Each answer's score positive, negative, zero or none; one
                // positive at least, so that the largest total is not 0.
                static const double negatifs[] = {-1, -1.5, -2, -4};
                static const double positifs[] = {1, 2.25, 3, 4, 7};
                bool positif = false;
                for (double& x : e.scores) {
                    const int c = entre(0, 5);
                    x = c == 0   ? TVultarQuestion::ScoreVierge
                        : c == 1 ? 0.0
                        : c == 2 ? negatifs[entre(0, 3)]
                                 : positifs[entre(0, 4)];
                    positif = positif || (x > 0 && x != TVultarQuestion::ScoreVierge);
                }
                if (!positif)
                    e.scores[entre(0, kA - 1)] = positifs[entre(0, 4)];
                e.clavier = p.geste == Geste::Cases && !e.ordonnee && e.rep != TTypeRepQuali::tqUneSeule &&
                            entre(0, 1) == 0;
                if (entre(0, 1) == 0)
                    e.impose = ReponsesParfaites(e);
                Respondant(e, g).Joue();
                etudes.push_back(e);
                // A threshold between two whole percents now and then.
                static const double choix[] = {50, 62.5, 84.9, 100};
                seuils.push_back(choix[entre(0, 3)]);
            }
            ++rangPresentation;
        }
        std::vector<std::unique_ptr<TLDVNode>> documents;
        QJsonArray scenarios;
        for (size_t i = 0; i < etudes.size(); ++i) {
            Etude& e = etudes[i];
            documents.push_back(std::make_unique<TLDVNode>());
            erreurs.clear();
            const QString page = Page(int(i), e, {}, *documents[i]);
            ASSERT_TRUE(erreurs.isEmpty())
                << e.Nom().toStdString() << ": " << erreurs.join(u'\n').toStdString();
            // The result page's script, run in the page: its only part this
            // system does not write, the designer's function giving a theme
            // part's total, gives the page's total.
            QFile f(dir.filePath(page));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            QString html = QString::fromUtf8(f.readAll());
            f.close();
            // The component serving deployed pages puts each answer's score
            // in its place.
            static const QRegularExpression placeScore(QStringLiteral("\\[SC1R(\\d)\\]"));
            for (int k = 1; k <= kA; ++k)
                html.replace(QStringLiteral("[SC1R%1]").arg(k),
                             e.scores[k - 1] == TVultarQuestion::ScoreVierge
                                 ? QStringLiteral("0")
                                 : QString::number(e.scores[k - 1]));
            EXPECT_FALSE(html.contains(placeScore));
            html.replace(QLatin1String("</BODY>"),
                         QStringLiteral("<script>\n") + ScriptResultat(e, seuils[i]) + QStringLiteral(R"JS(
function getTotalPart(n){ return Total; }
function ScoresPage(){
  var ecrit=document.write, sortie="";
  ecritscore();
  document.cookie="Pt=1";
  document.write=function(s){ sortie+=s; };
  try { GetlesCookies(); ecriresultat(); } finally { document.write=ecrit; }
  var Aff=document.getElementById("Total1");
  return JSON.stringify({total:Total, max:TotalMax, cookie:getCookie("Tt"), resultat:sortie,
                         affiche:Aff?Aff.innerHTML:null});
}
</script>
</BODY>)JS"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(html.toUtf8());
            f.close();
            // Read before the page is sent.
            e.etapes.insert(e.etapes.size() - 1,
                            QJsonObject{{QStringLiteral("eval"), QStringLiteral("ScoresPage()")}});
            scenarios.append(
                QJsonObject{{QStringLiteral("page"), page}, {QStringLiteral("steps"), e.etapes}});
        }
        QJsonArray resultats;
        for (qsizetype debut = 0; debut < scenarios.size(); debut += 24) {
            QJsonArray lot;
            for (qsizetype i = debut; i < scenarios.size() && i < debut + 24; ++i)
                lot.append(scenarios.at(i));
            QString sortieErreurs;
            const QJsonObject o = DemandeHarnais({{QStringLiteral("kind"), QStringLiteral("parcours")},
                                                  {QStringLiteral("folder"), dir.path()},
                                                  {QStringLiteral("scenarios"), lot}},
                                                 &sortieErreurs);
            const QJsonArray r = o.value(QStringLiteral("scenarios")).toArray();
            ASSERT_EQ(r.size(), lot.size())
                << o.value(QStringLiteral("fatal")).toString().toStdString() << sortieErreurs.toStdString();
            for (const QJsonValue& v : r)
                resultats.append(v);
        }
        int fautes = 0, parfaites = 0, nonNuls = 0;
        QStringList rapport;
        for (size_t i = 0; i < etudes.size(); ++i) {
            const Etude& e = etudes[i];
            const QJsonObject r = resultats.at(int(i)).toObject();
            QStringList faute;
            for (const QJsonValue& x : r.value(QStringLiteral("errors")).toArray())
                faute.append(x.toString());
            QJsonObject score;
            for (const QJsonValue& s : r.value(QStringLiteral("steps")).toArray()) {
                const QJsonValue v = s.toObject().value(QStringLiteral("result"));
                if (v.isString() && v.toString().startsWith(u'{'))
                    score = QJsonDocument::fromJson(v.toString().toUtf8()).object();
            }
            // The answers the page posts, read from its body; those it holds
            // when it refuses to post.
            std::vector<int> donnees = e.reponses;
            const QJsonArray posts = r.value(QStringLiteral("posts")).toArray();
            if (posts.size() == 1) {
                QString mauvais;
                donnees = ReponsesPostees(posts.at(0).toString(), &mauvais);
                if (!mauvais.isEmpty())
                    faute.append(mauvais);
            }
            // Data entry's S1 and SCOREMAX(V1) on the answers posted, the
            // study opened with its document. Unanswered, S1 is the missing
            // value, and the page adds nothing. So is one answer held alone
            // without a score, under every mode, as data files hold it: the
            // page adds nothing for it (one value shown two ways; before,
            // data entry read it as 0 with the document).
            double s1 = ValeurSaisie(*documents[i], donnees, QStringLiteral("S1"));
            const size_t tenues = e.Plusieurs() ? donnees.size() : qMin<size_t>(donnees.size(), 1);
            const bool seuleSansScore =
                tenues == 1 && (donnees[0] < 1 || donnees[0] > kA ||
                                e.scores[donnees[0] - 1] == TVultarQuestion::ScoreVierge);
            if (seuleSansScore && s1 != ValeurManquante())
                faute.append(QStringLiteral("data entry's S1 %1 for one answer without a score on %2")
                                 .arg(s1)
                                 .arg(Texte(donnees)));
            if ((donnees.empty() || seuleSansScore) && s1 == ValeurManquante())
                s1 = 0;
            const double scoreMax = ValeurSaisie(*documents[i], donnees, QStringLiteral("SCOREMAX(V1)"));
            const double maxi = SommeMeilleures(e);
            const double maxiMode = TotalMaxMode(e, maxi);
            const auto egal = [](double a, double b) { return qAbs(a - b) <= 1e-9 * qMax(1.0, qAbs(b)); };
            // The mode's own value, from the answers posted and their
            // scores: the question taking one answer scores its first.
            std::vector<double> notes;
            for (size_t k = 0; k < donnees.size() && (e.Plusieurs() || k < 1); ++k)
                if (donnees[k] >= 1 && donnees[k] <= kA &&
                    e.scores[donnees[k] - 1] != TVultarQuestion::ScoreVierge)
                    notes.push_back(e.scores[donnees[k] - 1]);
            double somme = 0;
            for (double x : notes)
                somme += x;
            const bool toutOuRien =
                e.typeScore == TDVSTypeDeScore::tsRepManq || e.typeScore == TDVSTypeDeScore::tsBadRep;
            const bool atteint = egal(somme, maxi);
            double attendu = somme;
            if (notes.empty())
                attendu = 0;
            else if (e.typeScore == TDVSTypeDeScore::tsMoy)
                attendu = somme / double(notes.size());
            else if (e.typeScore == TDVSTypeDeScore::tsHigh)
                attendu = *std::max_element(notes.begin(), notes.end());
            else if (e.typeScore == TDVSTypeDeScore::tsLow)
                attendu = *std::min_element(notes.begin(), notes.end());
            else if (toutOuRien)
                attendu = atteint ? maxi : 0;
            parfaites += egal(attendu, maxiMode) ? 1 : 0;
            nonNuls += attendu != 0 ? 1 : 0;
            // Data entry scores the question by its mode, as the page does
            // (before: it added the scores whatever the mode, and gave an
            // answer without a score the blank score), and its SCOREMAX is
            // the most the mode gives.
            if (!egal(s1, attendu))
                faute.append(QStringLiteral("data entry's S1 %1, the mode's %2 on %3")
                                 .arg(s1)
                                 .arg(attendu)
                                 .arg(Texte(donnees)));
            if (!egal(scoreMax, maxiMode))
                faute.append(QStringLiteral("data entry's SCOREMAX(V1) %1, the mode's largest total %2")
                                 .arg(scoreMax)
                                 .arg(maxiMode));
            if (score.isEmpty())
                faute.append(QStringLiteral("no score read from the page"));
            else {
                const double total = score.value(QStringLiteral("total")).toDouble();
                if (!egal(s1, total))
                    faute.append(QStringLiteral("data entry's S1 %1, the page's total %2 on %3")
                                     .arg(s1)
                                     .arg(total)
                                     .arg(Texte(donnees)));
                if (!egal(total, attendu))
                    faute.append(QStringLiteral("page total %1, the mode's %2 (S1 %3, SCOREMAX %4) on %5")
                                     .arg(total)
                                     .arg(attendu)
                                     .arg(s1)
                                     .arg(maxi)
                                     .arg(Texte(donnees)));
                // The score shown beside the question as the respondent
                // answers: what the page's total adds for it.
                const QJsonValue affiche = score.value(QStringLiteral("affiche"));
                if (!affiche.isString() || !egal(affiche.toString().toDouble(), attendu))
                    faute.append(QStringLiteral("score shown %1, the mode's %2 on %3")
                                     .arg(affiche.toString(QStringLiteral("(none)")))
                                     .arg(attendu)
                                     .arg(Texte(donnees)));
                const double max = score.value(QStringLiteral("max")).toDouble();
                if (!egal(scoreMax, max))
                    faute.append(QStringLiteral("data entry's SCOREMAX(V1) %1, the page's largest total %2")
                                     .arg(scoreMax)
                                     .arg(max));
                if (!egal(max, maxiMode))
                    faute.append(QStringLiteral("largest total %1, the mode's %2 (SCOREMAX(V1) %3)")
                                     .arg(max)
                                     .arg(maxiMode)
                                     .arg(maxi));
                // As the result page writes it: the percent rounded to
                // hundredths, the theme passed at its threshold.
                const double pourcent = std::round(attendu * 100 / maxiMode * 100) / 100;
                const QString resultat = score.value(QStringLiteral("resultat")).toString();
                // The cells written: the theme, its threshold, its score.
                QStringList cellules;
                static const QRegularExpression cellule(
                    QStringLiteral("<font face=\"Arial\">([^<]*)</font>"));
                auto it = cellule.globalMatch(resultat);
                while (it.hasNext())
                    cellules.append(it.next().captured(1));
                if (cellules.size() < 3)
                    faute.append(QStringLiteral("result page wrote %1").arg(resultat.left(400)));
                else {
                    const QString montre = cellules.at(2);
                    if (montre != QString::number(pourcent) + u'%')
                        faute.append(QStringLiteral("result page shows %1, the mode's %2 of %3 is %4%")
                                         .arg(montre)
                                         .arg(attendu)
                                         .arg(maxiMode)
                                         .arg(pourcent));
                    const bool passe = pourcent >= seuils[i];
                    const QString verdict = passe ? QStringLiteral("Validé") : QStringLiteral("A revoir");
                    if (!resultat.contains(u'>' + verdict + u'<'))
                        faute.append(
                            QStringLiteral("result page's verdict is not %1 at %2% for a threshold of %3")
                                .arg(verdict)
                                .arg(pourcent)
                                .arg(seuils[i]));
                }
            }
            if (!faute.isEmpty()) {
                ++fautes;
                static const char* const nomsModes[] = {"sum",    "mean",           "highest",
                                                        "lowest", "all or nothing", "all or nothing"};
                QStringList notees;
                for (double x : e.scores)
                    notees.append(x == TVultarQuestion::ScoreVierge ? QStringLiteral("none")
                                                                    : QString::number(x));
                rapport.append(
                    QStringLiteral("study %1 (%2, %3, scores %4):\n  ")
                        .arg(i)
                        .arg(e.Nom(), QString::fromLatin1(nomsModes[int(e.typeScore)]), notees.join(u' ')) +
                    faute.join(QStringLiteral("\n  ")));
            }
        }
        std::printf("round %d: %d studies, %d reach the largest total, %d score, %d at fault\n", tour,
                    int(etudes.size()), parfaites, nonNuls, fautes);
        EXPECT_EQ(fautes, 0) << rapport.join(u'\n').toStdString()
                             << "\nreplay: " << tirage::Rejoue(graine + quint64(tour));
    }
}
