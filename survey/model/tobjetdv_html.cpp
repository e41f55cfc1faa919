// The pieces of HTML every element writes into a generated page: the
// opening of its zone, its label as a span, the online-preview handlers,
// and what its plain answer controls need from the page.
#include "base/format.h"
#include "survey/model/dvstextes.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/tcontrolpartypeitem.h"
#include "survey/model/tdvreponse.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tlstcontrolpartype.h"
#include "survey/model/tobjetdv.h"
#include "survey/model/tobjetdvbase.h"
#include "survey/model/tobjinfostructuredv.h"

namespace {

// "a b" when both are set, else whichever is set.
QString JoindreAttributsHTML(const QString& a, const QString& b)
{
    // Blank counts as unset, and the other string is returned untrimmed.
    if (a.trimmed().isEmpty())
        return b;
    if (b.trimmed().isEmpty())
        return a;
    return a + u' ' + b;
}

// This is a whole attribute, while the colour below is a bare declaration that still has to be put
// inside a style attribute.
const QLatin1String kStyleCache("style=\"display:none\"");
const QLatin1String kCouleurDesactive("color:#CCCCCC");

} // namespace

// Leaves in S the complete opening DIV tag of the zone; the closing tag is up to the caller. The
// attributes are collected in S first, and the edit and preview modes each add their own.
void TObjetDV::GetStyleAffichageInitial(QString& S)
{
    S.clear();
    const IDocumentDV* document = DocumentDV();
    // The document is asked for an initial style only when the element has a question number above
    // 0 and a valid index.
    if (document && NoVulQuestion() > 0 && AbsoluteIndex() >= 0)
        S = document->StyleInitialLiaison(this, dynamic_cast<const TObjetDVBase*>(this) != nullptr);

    const TDVHTMLProperties& proprietes = HTMLProperties();
    // The element's own style counts only if a position is set.
    const QString style = proprietes.Position().trimmed().isEmpty() ? QString() : proprietes.GetStyleHTML();
    // This replaces the initial style from the document instead of joining it. The edit preview is
    // left out because it merges the style into its own attribute below: top:5px becomes
    // cursor:pointer;top:5px.
    if (!IsModApercuEditionHTML() && !style.isEmpty())
        S = Format(QStringLiteral("style=\"%s\""), {style});

    if (IsModEditionHTML())
        S = JoindreAttributsHTML(S, Format(QStringLiteral("dvsIdx=\"%d\""), {AbsoluteIndex()}));
    if (IsModApercuEditionHTML())
        S = JoindreAttributsHTML(S, Format(QStringLiteral("dvsQuest=\"1\" style=\"cursor:pointer;%s\" "
                                                          "ondblclick=\"setClick(%d)\""),
                                           {style, AbsoluteIndex()}));
    if (IsModApercuEnLigneHTML() && CanUseModApercuEnLigne)
        S = JoindreAttributsHTML(S, GetCodeHTMLApercuEnLigne());

    // An inactive element drops everything collected so far, its id included, and gives just a
    // hidden DIV.
    const QString attributs =
        IsModInactif() ? QString(kStyleCache)
                       : JoindreAttributsHTML(Format(QStringLiteral("id=\"%s\""), {GetZoneIdx()}), S);
    S = Format(QStringLiteral("<DIV %s>"), {attributs});
}

// Returns the handlers as one string ready for a tag. For an object named Q at index 5 the click
// handler calls SelectQ.Select(Q,5). An inactive element is also marked as hidden and given a
// class.
QString TObjetDV::GetCodeHTMLApercuEnLigne()
{
    QString objet;
    GetNomObjetJvs(objet);
    const int n = AbsoluteIndex();
    QString r = Format(
        QStringLiteral("onmouseover=\"SelectQ.StartOver(%s,%d);\" onmouseout=\"SelectQ.EndOver(%s,%d);\" "
                       "onclick=\"SelectQ.Select(%s,%d);\""),
        {objet, n, objet, n, objet, n});
    if (Inactif())
        r += QLatin1String(" dvsVisible=\"0\" class=\"ColorHide\"");
    return r;
}

// Gives the same handlers as name and value pairs for callers that build their tag from a list.
// The values carry their own quotes, and a change to the string form above has to be repeated
// here.
void TObjetDV::GetCodeHTMLApercuEnLigne(TStringList& TS)
{
    QString objet;
    GetNomObjetJvs(objet);
    const int n = AbsoluteIndex();
    TS.SetValue(QStringLiteral("onmouseover"),
                Format(QStringLiteral("\"SelectQ.StartOver(%s,%d)\""), {objet, n}));
    TS.SetValue(QStringLiteral("onmouseout"),
                Format(QStringLiteral("\"SelectQ.EndOver(%s,%d)\""), {objet, n}));
    TS.SetValue(QStringLiteral("onclick"), Format(QStringLiteral("\"SelectQ.Select(%s,%d)\""), {objet, n}));
    if (Inactif()) {
        TS.SetValue(QStringLiteral("dvsVisible"), QStringLiteral("\"0\""));
        TS.SetValue(QStringLiteral("class"), QStringLiteral("\"ColorHide\""));
    }
}

// Asks the page for a global ObjCtrlGen variable, numbered by the element's index, when the
// element has controls and none of them uses a formula. A single formula control is enough to
// leave the page untouched.
void TObjetDV::GetVariableGlobale(TLDVPageHTML* PHtm) const
{
    const TLstControlParType& controles = Controles();
    if (!PHtm || controles.Count() == 0)
        return;
    for (int i = 0; i < controles.Count(); ++i)
        if (controles.Items(i)->UseFormule)
            return;
    PHtm->IsOnLoadPage = true;
    PHtm->IsCtrlGen = true;
    const QString nom = Format(QStringLiteral("ObjCtrlGen%d"), {AbsoluteIndex()});
    // The element may be asked more than once for the same page, but its variable is listed once.
    if (PHtm->VarGlobale.IndexOf(nom) < 0)
        PHtm->VarGlobale.Add(nom);
}

// Builds the label as HTML: constants are replaced first, then the text is converted, and the span
// is put around it last. The attributes are gathered in a list so that each mode can add its own.
QString TObjetDV::GetTextHTML()
{
    const IDocumentDV* document = DocumentDV();
    QString libelle = Libelle();
    if (document && IsModStatic())
        libelle = document->AppliqueConstantesDocument(libelle);
    // The second argument is false only when there is a document and its ForceAffichageCrochet()
    // holds.
    QString texte = TexteVersHTML(libelle, !(document && document->ForceAffichageCrochet()), false);
    const TObjetDVBase* base = dynamic_cast<const TObjetDVBase*>(this);
    // The symbol is added after the conversion, so it reaches the page exactly as the document
    // gives it.
    if (base && document && base->IsObligatoire() && !document->SymboleObligatoireTexte().isEmpty())
        texte = Format(QStringLiteral("%s %s"), {document->SymboleObligatoireTexte(), texte});
    // Without the span the bare text is returned, and the preview anchor is left out too.
    if (!UseIdSpan)
        return texte;

    // The table element itself does not count as being inside its own table.
    const bool dansTableau =
        GetObjInfoStructure() && GetObjInfoStructure()->Tableau() && GetObjInfoStructure()->Tableau() != this;
    // This matches the exact class, while the dynamic_cast further down also accepts classes
    // derived from it.
    const bool reponseSeule = ClassName() == TDVReponse::StaticClassName();
    QStringList attributs{Format(QStringLiteral("id=\"idx%d\""), {AbsoluteIndex()})};
    if (IsModEditionHTML() && base && base->IsObligatoire())
        attributs << QStringLiteral("dvsOblig=\"1\"");
    QString couleur;
    // An applied style wins over the default font classes. By default an answer gets fontcolmarl
    // inside a table and fontrepmarl outside; with neither case no class is written.
    if (StyleAppliquer) {
        attributs << Format(QStringLiteral("class=\"%s\""), {StyleQuest().CSSQuestion()});
        if (Disabled())
            couleur = kCouleurDesactive;
    } else if (FontParDefaut()) {
        QString classe;
        if (dynamic_cast<const TDVReponse*>(this))
            classe = dansTableau ? QStringLiteral("fontcolmarl") : QStringLiteral("fontrepmarl");
        else if (ClassName() == QLatin1String("TDVDebTableau"))
            classe = QStringLiteral("fonttabmarl");
        else
            classe = dansTableau ? QStringLiteral("fontlignemarl") : QStringLiteral("fontquestmarl");
        attributs << Format(QStringLiteral("class=\"%s\""), {classe});
        if (Disabled())
            couleur = kCouleurDesactive;
    } else if (Disabled())
        couleur = kCouleurDesactive;
    // In the web preview the pointer style joins the colour in one attribute:
    // a second style attribute would be dropped by the browser.
    if (IsModApercuHTML() && !reponseSeule) {
        // Without a colour the value starts with a lone semicolon, which CSS accepts as an empty
        // declaration.
        attributs << Format(QStringLiteral("style=\"%s;cursor:pointer\""), {couleur});
        attributs << Format(QStringLiteral("onclick=\"document.location='Click(%d)'\""), {AbsoluteIndex()});
    } else if (!couleur.isEmpty())
        attributs << Format(QStringLiteral("style=\"%s\""), {couleur});
    if (IsModApercuEnLigneHTML() && !reponseSeule)
        attributs << QStringLiteral("dvsLabQ=\"1\"");
    QString r = Format(QStringLiteral("<span %s>%s</span>"), {attributs.join(u' '), texte});
    // The anchor comes before the span and carries the zone's identifier, so a link can jump to
    // this label.
    if (IsModApercuHTML())
        r = Format(QStringLiteral("<a id=\"ancre%s\"></a>\r\n%s"), {GetZoneIdx(), r});
    return r;
}

// Passes the question on to the layer that holds this element, and gives an empty name when there
// is none. The test against this keeps the element from calling itself without end.
QString TObjetDV::GetNomZoneCalque() const
{
    const TObjetDV* calque = FObjInfoStructure ? FObjInfoStructure->Calque() : nullptr;
    return calque && calque != this ? calque->GetNomZoneCalque() : QString();
}
