// The scripts of an element's answer controls: plain controls as objects the
// page's generic check walks, formula controls as functions of their own.
#include "base/format.h"
#include "base/webtext.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/tcontrolpartypeitem.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tdvs_ctrlformules.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tlstcontrolpartype.h"
#include "survey/model/tobjetdv.h"

#include <QRegularExpression>

namespace {

bool EstTexteControle(const TVariant& v)
{
    const quint16 t = v.VarType() & varTypeMask;
    return t == varString || t == varUString || t == varOleStr;
}

// A text between apostrophes inside the generated script.
QString ChaineControle(const QString& texte)
{
    return u'\'' + EchappeChaineJvs(texte, false) + u'\'';
}

QString OperateurControle(const QString& op)
{
    if (op == QLatin1String("="))
        return QStringLiteral("'=='");
    if (op == QLatin1String("<>"))
        return QStringLiteral("'!='");
    return ChaineControle(op);
}

bool ControlesAvecFormule(const TLstControlParType& controles)
{
    for (int i = 0; i < controles.Count(); ++i)
        if (controles.Items(i)->UseFormule)
            return true;
    return false;
}

} // namespace

QString TObjetDV::GetNomChampJvsControle(const TVariant&) const
{
    return Format(QStringLiteral("Q%d"), {NoVulQuestion()});
}

QString TObjetDV::GetJvsInitControles() const
{
    const IDocumentDV* document = DocumentDV();
    const TLstControlParType& controles = Controles();
    if (!document || controles.Count() == 0 || ControlesAvecFormule(controles))
        return {};
    QStringList entrees;
    for (int i = 0; i < controles.Count(); ++i) {
        const TControlParTypeItem& c = *controles.Items(i);
        QString source;
        if (c.SansReponseSrce)
            source = QStringLiteral("null");
        else if (EstTexteControle(c.ValSrce))
            source = ChaineControle(c.ValSrce.AsString());
        else
            source = Format(QStringLiteral("%d"), {c.ValSrce.AsInteger() + 1});
        const QString destination = EstTexteControle(c.ValDest) ? ChaineControle(c.ValDest.AsString())
                                                                : Format(QStringLiteral("%d"), {c.ValDest.AsInteger()});
        const TObjetDV* question = document->GetObjetDV(document->IndexOfNoVulQuestionRef(c.ObjetSrce, this));
        // A control whose source question is gone reads nothing rather than
        // a field that does not exist.
        const QString champ = question ? QStringLiteral("LaForm.") + question->GetNomChampJvsControle(c.ValSrce)
                                       : QStringLiteral("null");
        QString affecter = QStringLiteral("null");
        if (EstTexteControle(c.ValeurAffecter)) {
            if (!c.ValeurAffecter.AsString().isEmpty())
                affecter = ChaineControle(c.ValeurAffecter.AsString());
        } else if (c.ValeurAffecter.AsInteger() > 1)
            affecter = Format(QStringLiteral("%d"), {c.ValeurAffecter.AsInteger()});
        entrees.append(Format(QStringLiteral("new ObjCtrlGen(%s,%s,%s,%s,%s,%s,%s)"),
                              {source, destination, champ, ChaineControle(c.Message), affecter,
                               OperateurControle(c.OpSrce), OperateurControle(c.OpDest)}));
    }
    return QStringLiteral("new Array(") + entrees.join(u',') + u')';
}

QString TObjetDV::GetJvsCtrlRepFormule()
{
    IDocumentDV* document = DocumentDV();
    const TLstControlParType& controles = Controles();
    TDVPageHTML* page = FTmpPHtm && FTmpIdxPHtm >= 0 && FTmpIdxPHtm < FTmpPHtm->Count()
                            ? FTmpPHtm->GetItem(FTmpIdxPHtm)
                            : nullptr;
    // Without a page to hold the functions, their calls would break the
    // page's script.
    if (!document || !page || !ControlesAvecFormule(controles))
        return {};
    const int n = AbsoluteIndex();
    const QString nom = NameHTML();
    const QString moi = Format(QStringLiteral("Val%d"), {n});
    TDVS_CtrlFormules traducteur(document);
    QString appels;
    for (int i = 0; i < controles.Count(); ++i) {
        const TControlParTypeItem& c = *controles.Items(i);
        if (c.Formule.isEmpty())
            continue;
        const QString fonction = Format(QStringLiteral("verif_CtrlRepFormule_%d_%d"), {n, i});
        const QString formule = traducteur.Execute(this, c.Formule);
        TDVS_ValVar& variables = traducteur.Variables();
        if (variables.IndexOf(moi) < 0)
            variables.Add(moi, Format(QStringLiteral("getValeurObjetStr(\"%s\")"), {nom}), n);

        TStringList& jvs = page->Jvs;
        jvs.Add(Format(QStringLiteral("function %s(){"), {fonction}));
        jvs.Add(QStringLiteral("var result=true;"));
        for (int v = 0; v < variables.Count(); ++v) {
            jvs.Add(Format(QStringLiteral("var %s;"), {variables.GetDeclaration(v)}));
            const TObjetDV* lu = document->GetObjetDV(variables.GetValObject(v)->IdxLDV());
            if (lu && lu->NoPage() != NoPage() && !page->IsHiddenExists(lu->NameHTML()))
                page->TSLHiddenName.Add(
                    Format(QStringLiteral("<input type=\"hidden\" name=\"%s\" value=\"\">"), {lu->NameHTML()}));
        }
        jvs.Add(Format(QStringLiteral(" if (%s) {"), {TestReponduJvs(variables)}));
        jvs.Add(Format(QStringLiteral("   result=%s;"), {formule}));
        jvs.Add(Format(QStringLiteral("   var ObjTest=document.MRLFLD.%s;"), {nom}));
        jvs.Add(Format(QStringLiteral("   var Test=(!ObjTest.IsConfirmed && ObjTest.IsModified) || (ObjTest.IsConfirmed && "
                                      "ObjTest.OldValue && ObjTest.OldValue!=Val%d) ;"),
                       {n}));
        jvs.Add(c.InverseTest ? QStringLiteral("   if (!result && ( Test || Test==undefined)) {")
                              : QStringLiteral("   if (result && ( Test || Test==undefined)) {"));
        jvs.Add(QStringLiteral("    result=false;"));

        // Question references of the message show the answer given.
        QString message = EchappeChaineJvs(c.Message, true);
        static const QRegularExpression reference(QStringLiteral("\\[[Vv](\\d+)\\]"));
        QRegularExpressionMatchIterator it = reference.globalMatch(message);
        QString remplace;
        qsizetype depuis = 0;
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            const TObjetDV* q = document->GetObjetDV(document->IndexOfNoVulQuestionRef(m.captured(1).toInt(), this));
            remplace += message.mid(depuis, m.capturedStart() - depuis);
            remplace += q ? Format(QStringLiteral("\"+getValeurObjetStr(\"%s\")+\""), {q->NameHTML()}) : m.captured();
            depuis = m.capturedEnd();
        }
        message = remplace + message.mid(depuis);

        jvs.Add(Format(QStringLiteral("    if (!confirm(\"%s\")) {"), {message}));
        jvs.Add(Format(QStringLiteral("     document.MRLFLD.%s.value=\"\";"), {nom}));
        jvs.Add(Format(QStringLiteral("     document.MRLFLD.%s.IsConfirmed=false;"), {nom}));
        jvs.Add(QStringLiteral("     if (IsNetscapeLike)"));
        jvs.Add(Format(QStringLiteral("      setTimeout(\"FocusObj(document.MRLFLD.%s)\",10)"), {nom}));
        jvs.Add(Format(QStringLiteral("      else FocusObj(document.MRLFLD.%s);"), {nom}));
        jvs.Add(QStringLiteral("    }"));
        jvs.Add(Format(QStringLiteral("     else { document.MRLFLD.%s.IsConfirmed=true;"), {nom}));
        jvs.Add(Format(QStringLiteral("     document.MRLFLD.%s.OldValue=Val%d;"), {nom, n}));
        jvs.Add(QStringLiteral("       result=true;}"));
        jvs.Add(QStringLiteral("   }"));
        jvs.Add(QStringLiteral("   else"));
        jvs.Add(Format(QStringLiteral("   if (!result && document.MRLFLD.%s.IsConfirmed) "), {nom}));
        jvs.Add(QStringLiteral("       result=true;"));
        jvs.Add(QStringLiteral(" }"));
        jvs.Add(QStringLiteral(" return result;"));
        jvs.Add(QStringLiteral("}"));
        if (!appels.isEmpty())
            appels += u';';
        appels += fonction + QStringLiteral("()");
    }
    return appels;
}
