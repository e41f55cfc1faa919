// The image sequence: its record, what it writes into the page and its
// page's start-up list, and its show run in the browser model with a fake
// clock.
#include "blocspage.h"
#include "support/golden.h"
#include "support/outilsexternes.h"
#include "survey/elements/tdvsequenceimage.h"
#include "survey/scripts/scriptstableaux.h"
#include "survey/scripts/scriptsvaleurs.h"

namespace {

class SequenceImages : public ::testing::Test
{
protected:
    void SetUp() override { RegisterBlocsPage(); }
};

TDVSequenceImage* Sequence(const std::unique_ptr<TObjetDV>& e)
{
    return dynamic_cast<TDVSequenceImage*>(e.get());
}

// A page holding the sequence of the given durations, its start-up lines run
// the way init_page runs them, the form's fields as given.
QString PageSequence(TLDVNode& doc, std::initializer_list<int> durees, const QString& champs)
{
    auto element = CreeElementPage(doc, QStringLiteral("TDVSequenceImage"));
    int k = 0;
    for (int duree : durees) {
        TDVImageItem* item = Sequence(element)->ListeImages().Add();
        item->Duree = duree;
        item->SetFichierImage(QStringLiteral("i%1.gif").arg(++k));
    }
    auto pages = PagesBlocs();
    int index = 0;
    element->GetHTML2(nullptr, pages.get(), 0, nullptr, nullptr, false, index);
    TStringList script;
    GenJvsCookies(script);
    GenJvsSequenceImage(script);
    const TDVPageHTML* page = pages->GetItem(0);
    return QStringLiteral("<html><body><form name=\"MRLFLD\">") + champs +
           QStringLiteral("<input type=\"submit\" name=\"SENDBTN\"></form>") + LignesBlocs(page->CorpsHTML) +
           QStringLiteral("<script>var ObjSequence = [];\nvar currentImage = 0;\nvar nbImages =0;\n") +
           LignesBlocs(script) + QStringLiteral("\ndisableButton();\n") +
           LignesBlocs(page->ListeSequenceImage) + QStringLiteral("</script></body></html>");
}

// Marks the images loaded, starts the show, then plays the timers in order
// on a fake clock: the link's display before the start, the time the end
// message appeared (-1 never), whether the send button is disabled, which
// of divDejaVu and sequenceImg show, and the cookie written (name, value,
// lifetime in hours).
const char* const kJoue = R"((function(){
  var q=[],t=0,cookie='';
  window.setTimeout=function(f,d){q.push({at:t+(d||0),f:f});};
  var ecrit=makeCookie;
  makeCookie=function(n,v,e){cookie=[n,v,(e.getTime()-Date.now())/3600000].join(',');};
  ObjSequence.forEach(function(o){Object.defineProperty(o.Image,'complete',{value:true});});
  checkPreload();
  var lien=document.getElementById('startSequenceLink').style.display;
  startSequence();
  var fin=-1;
  while(q.length){
    q.sort(function(a,b){return a.at-b.at;});
    var e=q.shift(); t=e.at; e.f();
    if(fin<0&&document.getElementById('divFin').style.display=='block') fin=t;
  }
  return [lien,fin,document.MRLFLD.SENDBTN.disabled,document.getElementById('divDejaVu').style.display,
          cookie].join('|');
})())";

} // namespace

TEST_F(SequenceImages, BlockAndBack)
{
    TLDVNode doc;
    auto element = CreeElementPage(doc, QStringLiteral("TDVSequenceImage"));
    TDVImageItem* item = Sequence(element)->ListeImages().Add();
    item->Duree = 1000;
    item->SetFichierImage(QStringLiteral("a.gif"));
    const QByteArray attendu =
        Hex("00000000 1E000000 01000000 00000000 12000000 E8030000 0A000000 61002E00670069006600");
    EXPECT_TRUE(BytesEqual(attendu, BlocPropre(*element)));
    auto relu = CreeElementPage(doc, QStringLiteral("TDVSequenceImage"));
    Relit(*relu, AvecBlocPropre(*relu, attendu));
    EXPECT_TRUE(BytesEqual(attendu, BlocPropre(*relu)));

    // An item that ends after its duration has no file.
    Relit(*relu, AvecBlocPropre(*relu, Hex("00000000 10000000 01000000 00000000 04000000 E8030000")));
    ASSERT_EQ(Sequence(relu)->ListeImages().Count(), 1);
    EXPECT_EQ(Sequence(relu)->ListeImages().Items(0)->Duree, 1000);
    EXPECT_TRUE(Sequence(relu)->ListeImages().Items(0)->FichierStocke().isEmpty());

    // Damaged counts and sizes are refused before any allocation.
    for (const char* abime : {"00000000 08000000 FFFFFF7F 00000000", "00000000 FFFFFF7F 01000000"}) {
        SCOPED_TRACE(abime);
        EXPECT_ANY_THROW(Relit(*relu, AvecBlocPropre(*relu, Hex(abime))));
    }
}

TEST_F(SequenceImages, MarkupAndStartupLines)
{
    TLDVNode doc;
    ConstruitBlocs(doc, {"TDVSequenceImage", "TDVSequenceImage"});
    auto* premiere = ElementA<TDVSequenceImage>(doc, 0);
    auto* seconde = ElementA<TDVSequenceImage>(doc, 1);
    TDVImageItem* item = seconde->ListeImages().Add();
    item->Duree = 500;
    item->SetFichierImage(QStringLiteral("C:\\pub\\b.jpg"));

    // Without a page remembered the element writes nothing.
    TStringList l;
    premiere->GetRepresentSaisieHTML(nullptr, l);
    EXPECT_EQ(l.Count(), 0);

    auto pages = PagesBlocs();
    GenereBloc(*premiere, *pages);
    const TDVPageHTML* page = pages->GetItem(0);
    EXPECT_TRUE(page->UseSequenceImage);
    EXPECT_EQ(LignesBlocs(page->ListeSequenceImage), QStringLiteral("nbImages=0"));
    EXPECT_EQ(page->CorpsHTML.Count(), 19);
    EXPECT_TRUE(page->CorpsHTML[4].contains(QStringLiteral("<div>    Cliquez ici pour voir la s")))
        << page->CorpsHTML[4];

    // Two sequences on one page: the last one's lines.
    GenereBloc(*seconde, *pages);
    EXPECT_EQ(LignesBlocs(page->ListeSequenceImage),
              QStringLiteral("nbImages=1\nAdd_ElementSequence(\"b.jpg\",500)\n"
                             "if (ObjSequence[0].Image.complete) checkPreload();"));
}

TEST_F(SequenceImages, ShowInTheBrowserModel)
{
    SKIP_SANS_OUTIL("node");
    struct Cas
    {
        const char* nom;
        QString champs;
        QString cookie;
        QString attendu;
    };
    const QString formulaire = QStringLiteral("<input type=\"hidden\" name=\"SUBOK\" value=\"%1\">"
                                              "<input type=\"hidden\" name=\"NBINDIV\" value=\"42\">");
    const Cas cas[] = {
        // Shown in full: the end 3.5 s after the start, buttons back, the
        // respondent remembered for a day.
        {"show", formulaire.arg(QStringLiteral("0")), QString(),
         QStringLiteral("block|3500|false|none|Sequence_Annonce couvert42,42,24")},
        // Seen already within the day: the message, buttons enabled, no show.
        {"cookie", formulaire.arg(QStringLiteral("0")),
         QStringLiteral("document.cookie='Sequence_Annonce couvert42=42';"),
         QStringLiteral("block|-1|false|block|")},
        // A page sent back after its submission: the message, nothing runs.
        {"submitted", formulaire.arg(QStringLiteral("1")), QString(), QStringLiteral("block|-1|true|block|")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TLDVNode doc;
        const QString html = PageSequence(doc, {1000, 2000, 500}, c.champs);
        const TResultatDom r = ExecuteDom(html, c.cookie + QLatin1String(kJoue));
        EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
        EXPECT_EQ(r.result, c.attendu);
    }
}

TEST_F(SequenceImages, ScriptCompiles)
{
    SKIP_SANS_OUTIL("node");
    TStringList l;
    GenJvsSequenceImage(l);
    EXPECT_EQ(ErreurNodeCheck(LignesBlocs(l)), QString());
}
