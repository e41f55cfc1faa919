/*
 * Starts a new page and fills it with the elements that follow the frame, up to the next frame, a
 * frame end or the document's last element. With ParTheme set, it also numbers the themes it meets
 * and writes a script that shows only the parts the respondent chose, carrying the identification
 * fields over from cookies. The theme texts collected while the elements are generated are used by
 * that script, so the walk has to come first.
 */
#include "survey/elements/tdvframe.h"

#include "base/format.h"
#include "base/streamio.h"
#include "base/webtext.h"
#include "platform/winpath.h"
#include "survey/elements/elementsstream.h"
#include "survey/elements/outilscontenus.h"
#include "survey/elements/ressourcescontenus.h"
#include "survey/elements/routinesbalisespage.h"
#include "survey/elements/tdvtheme.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tldvpagehtml.h"

// The text ends up in a double-quoted attribute inside a single-quoted script string. Both kinds
// of quote become entities before the script escaping, so neither can close its surroundings
// early.
QString TexteThemeJvs(const QString& Texte)
{
    QString texte = Texte;
    texte.replace(u'\'', QStringLiteral("&acute;"));
    texte.replace(u'"', QStringLiteral("&quot;"));
    return EchappeChaineJvs(texte, false);
}

void TDVFrame::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    ParTheme = false;
    LeTexte(SFrame);
    BodyBackGround = 8454143;
    AffInfo = false;
}

QString TDVFrame::GetTypeObjet() const
{
    return SFrame;
}

void TDVFrame::SaveStream(TStream& Flx)
{
    // LoadStream reads these fields in this same order, so a new one belongs at the end of both.
    TObjetDV::SaveStream(Flx);
    StreamWriteBool(Flx, ParTheme);
    StreamWriteInt32(Flx, static_cast<qint32>(BodyBackGround));
    StreamWriteBool(Flx, AffInfo);
    StreamWriteBool(Flx, UseBodyBackGround);
}

void TDVFrame::LoadStream(TStream& Flx)
{
    TObjetDV::LoadStream(Flx);
    LecteurChamps l(Flx);
    l.Bool(ParTheme);
    qint32 couleur = 0;
    // The colour changes only if a value could be read; a shorter stream keeps the present one.
    if (l.Int(couleur))
        BodyBackGround = static_cast<TColor>(couleur);
    l.Bool(AffInfo);
    l.Bool(UseBodyBackGround);
}

// The frame has no markup of its own; the page's content comes from the elements that GetHTML2
// walks through.
void TDVFrame::GetHTML(TObject*, TStringList&, bool) {}

// Without a page list or a document, nothing is generated and the index stays as it was.
int TDVFrame::GetHTML2(TObject*, TLDVPageHTML* PHtm, int, TList2Int* TLQParTheme, QList<TObject*>* LDV, bool,
                       int& Index)
{
    const IDocumentDV* document = DocumentDV();
    if (!PHtm || !document)
        return Index;
    // Only ever switched on here, so a later frame without themes does not undo it for the page
    // list.
    if (ParTheme)
        PHtm->ParTheme = true;
    auto nouvelle = std::make_unique<TDVPageHTML>();
    // Page numbers start at 1 and list indices at 0: the third page has NoPage 3 and idx 2.
    nouvelle->NoPage = PHtm->Count() + 1;
    nouvelle->BodyBackGround = BodyBackGround;
    nouvelle->UseBodyBackGround = UseBodyBackGround;
    nouvelle->Titre = ShowTitre;
    PHtm->Add(std::move(nouvelle));
    const int idx = PHtm->Count() - 1;
    TDVPageHTML* page = PHtm->GetItem(idx);
    GetHTML(this, page->CorpsHTML, false);

    const int I = Index;
    // Looks at the elements up to and including the frame. Each name is entered once, as
    // name=field, however often pages are generated.
    if (ParTheme)
        for (int i = 0; i <= I && i < document->Count(); ++i) {
            const TObjetDV* e = document->GetObjetDV(i);
            if (e && e->ZoneIdent() && PHtm->ZonesIdent.IndexOfName(e->NameHTML()) < 0)
                PHtm->ZonesIdent.Add(QStringLiteral("%1=%2").arg(e->NameHTML(), e->FieldName()));
        }

    // Emptied on each run, or a second generation would add the same themes again.
    FTextesThemes.Clear();
    int rang = 0;
    int i = I + 1;
    const int dernier = document->Count() - 1;
    for (; i < dernier; ++i) {
        TObjetDV* e = document->GetObjetDV(i);
        if (!e || InheritsFrom(e, QStringLiteral("TDVFrame")) ||
            InheritsFrom(e, QStringLiteral("TDVFinCadre")))
            break;
        // Numbers start at 1 in document order, so theme 1 has its text at position 0 of
        // FTextesThemes.
        if (auto* theme = dynamic_cast<TDVTheme*>(e); theme && ParTheme) {
            theme->HTMLDynamique = true;
            theme->NoTheme = ++rang;
            FTextesThemes.Add(theme->Libelle());
        }
        e->SetTLDVPageHTML(PHtm, idx);
        // An element returns the last index it dealt with. One at 5 that also handles its contents
        // up to 8 returns 8, and the loop goes on at 9.
        i = e->GetHTML2(this, PHtm, idx, TLQParTheme, LDV, false, i);
    }

    GenJvsChargementTete(page->Jvs, TLI);
    if (ParTheme) {
        // The themes of the whole document, and the choice question before
        // the first of them that carries the chosen parts.
        QList<int> themes;
        for (int k = 0; k < dernier; ++k)
            if (InheritsFrom(document->GetObjetDV(k), QStringLiteral("TDVTheme")))
                themes.append(k);
        const int K = static_cast<int>(themes.size());
        qint32 nq = -1;
        // Searches backwards from the first theme, so the nearest closed question before it is
        // taken. With no theme or no such question, nq stays -1.
        for (int k = themes.isEmpty() ? -1 : themes.first() - 1; k >= 0; --k)
            if (InheritsFrom(document->GetObjetDV(k), QStringLiteral("TDVQuali"))) {
                nq = document->GetObjetDV(k)->NoVulQuestion();
                break;
            }
        TStringList& jvs = page->Jvs;
        for (int k = 1; k <= K; ++k)
            jvs.Add(Format(QStringLiteral("var Partie%d=\"0\""), {k}));
        jvs.Add(QStringLiteral("function GenHTML() {"));
        const QString pageRes =
            InsereAvantExtension(ExtractFileName(ChangeFileExt(PHtm->Fichier, QStringLiteral(".HTM"))),
                                 QStringLiteral("_%1").arg(PHtm->PageCount));
        jvs.Add(Format(QStringLiteral("document.write('<INPUT TYPE=HIDDEN NAME=\"PageRes\" VALUE=\"%s\">')"),
                       {EchappeChaineJvs(pageRes, false)}));
        for (int z = 0; z < PHtm->ZonesIdent.Count(); ++z) {
            // The script variable is declared for the first field and reused for the rest. The
            // cookie is looked up by the field part of the entry, while the hidden input takes the
            // name part.
            jvs.Add(Format(z == 0 ? QStringLiteral("var s=getCookie(\"%s\")")
                                  : QStringLiteral("s=getCookie(\"%s\")"),
                           {EchappeChaineJvs(PHtm->ZonesIdent.ValueFromIndex(z), true)}));
            jvs.Add(
                Format(QStringLiteral("document.write('<INPUT TYPE=HIDDEN NAME=\"%s\" VALUE=\"'+s+'\">')"),
                       {EchappeChaineJvs(PHtm->ZonesIdent.Names(z), false)}));
        }
        for (int j = 1; j <= K; ++j) {
            // Each theme gives four script lines, the brace opened in the third being closed in
            // the fourth. With nq 2 and j 3, a Partie3 of "1" writes the hidden field Q2R3 and
            // then calls part3().
            jvs.Add(Format(QStringLiteral("Partie%d = readPartTheme(%d)"), {j, j}));
            jvs.Add(Format(QStringLiteral("if (Partie%d ==\"1\")"), {j}));
            // A document with more themes than the frame holds writes an
            // empty value for the missing ones.
            const QString texte = j - 1 < FTextesThemes.Count() ? FTextesThemes[j - 1] : QString();
            jvs.Add(
                Format(QStringLiteral("{document.write('<INPUT TYPE=HIDDEN NAME=\"Q%dR%d\" VALUE=\"%s\">')"),
                       {nq, j, TexteThemeJvs(texte)}));
            jvs.Add(Format(QStringLiteral("    part%d()}"), {j}));
        }
        jvs.Add(QStringLiteral("}"));
        TStringList& corps = page->CorpsHTML;
        corps.Add(QStringLiteral("<script>"));
        // The header call is written ahead of GenHTML, so its output comes before the chosen
        // parts.
        if (AffInfo)
            corps.Add(QStringLiteral("ChargementTete ()"));
        corps.Add(QStringLiteral("GenHTML()"));
        corps.Add(QStringLiteral("</script>"));
        corps.Add(Format(
            QStringLiteral("<INPUT TYPE=\"SUBMIT\" NAME=\"RESULTAT\" VALUE=\"%s\" onclick=\"ecritscore()\">"),
            {SResultat}));
        corps.Add(QString());
    } else if (AffInfo) {
        page->CorpsHTML.Add(QStringLiteral("<script>"));
        page->CorpsHTML.Add(QStringLiteral("ChargementTete ()"));
        page->CorpsHTML.Add(QStringLiteral("</script>"));
    }
    // The loop stopped on an element that is not part of this page, so the index steps back by one
    // and the caller's next step lands on it. A frame at 4 followed by another at 9 returns 8.
    Index = i - 1;
    return Index;
}
