// Closed questions in generated pages read as data entry reads what they
// post: the value functions of the page's formulas (Vn, Sn, REPONDU, RANK,
// SCORERANK, NBCAR, RNB) over the fields of every presentation, in jsdom.
//
// The answers posted are read by the rule the survey's receiving side reads
// ranked answers by: a value "kOr" is answer k at rank r, any other value an
// answer number, in the order posted; data entry's formula tree then gives
// its verdicts.
//
// Beside it, in Chromium with real mouse clicks and key presses
// (tests/pages/parcours.js): lists holding an answer once, the image map's
// second click and box pictures by keys.

#include "platform/standardfolders.h"
#include "questionnaire/formulafunctions.h"
#include "questionnaire/tarbre32dir.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "support/outilsexternes.h"
#include "support/tirage.h"
#include "survey/document/emetteurspages.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"
#include "survey/elements/registreemetteurspages.h"
#include "survey/model/tcontrolpartypeitem.h"
#include "survey/model/tdvreponse.h"
#include "survey/model/tlstcontrolpartype.h"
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

    int NbReponses() const
    {
        return rep == TTypeRepQuali::tqUneSeule ? 1 : rep == TTypeRepQuali::tqlimite ? 3 : kA;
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
                 : rep == TTypeRepQuali::tqlimite ? QStringLiteral("up to 3 answers")
                                                  : QStringLiteral("any number of answers"),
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
        q->SetNbReponses(e.NbReponses());
        q->SetOrdonnee(e.ordonnee);
        q->SetIsObligatoire(e.obligatoire);
        q->SetMinReponse(e.minimum);
        for (int i = 1; i <= kA + 1; ++i) {
            auto reponse =
                CreateObjetDV<TDVReponse>(&doc, i <= kA ? QString::fromLatin1(kLibelles[i - 1]) : QString());
            if (i <= kA) {
                reponse->SetIsScoreVierge(kScores[i - 1] == TVultarQuestion::ScoreVierge);
                reponse->SetScore(reponse->IsScoreVierge() ? 0 : kScores[i - 1]);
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
        doc.AddObjetDV(CreateObjetDV<TDVTexte>(&doc, QStringLiteral("Fin")));
        doc.OnErrorItem = [this](const QString& m, int, TObject*) { erreurs.append(m); };
        doc.Maj();
        doc.SetFichier(Fichier(QStringLiteral("page%1.fge").arg(n), QByteArray()));
        doc.SetGenJavaExterieur(false);
        doc.SetJavaScript(true);
        doc.OptionDoc().SetParamExploit(TTypeExploitation::teCGI);
        doc.OptionDoc().ModDravenhol = TTypeModUtilisation::tmuDeploiement;
        doc.OptionDoc().MailTo = false;
        doc.OptionDoc().AdresseRetour = QStringLiteral("reponses");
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
