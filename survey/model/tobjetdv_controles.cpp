// The scripts of an element's answer controls: plain controls as objects the
// page's generic check walks, formula controls as functions of their own.
#include "base/format.h"
#include "base/webtext.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/iquestionquali.h"
#include "survey/model/tcontrolpartypeitem.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tdvs_ctrlformules.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tlstcontrolpartype.h"
#include "survey/model/tobjetdv.h"

#include <QRegularExpression>
#include <QStringList>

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
        const QString destination = EstTexteControle(c.ValDest)
                                        ? ChaineControle(c.ValDest.AsString())
                                        : Format(QStringLiteral("%d"), {c.ValDest.AsInteger()});
        const TObjetDV* question = document->GetObjetDV(document->IndexOfNoVulQuestionRef(c.ObjetSrce, this));
        // A control whose source question is gone reads nothing rather than
        // a field that does not exist.
        const QString champ = question
                                  ? QStringLiteral("LaForm.") + question->GetNomChampJvsControle(c.ValSrce)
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
    // A closed question's own field holds how many answers it takes: it is
    // neither emptied nor focused.
    const bool ferme = dynamic_cast<const IQuestionQuali*>(this) != nullptr;
    TDVS_CtrlFormules traducteur(document);
    QString appels;
    for (int i = 0; i < controles.Count(); ++i) {
        const TControlParTypeItem& c = *controles.Items(i);
        if (c.Formule.isEmpty())
            continue;
        const QString fonction = Format(QStringLiteral("verif_CtrlRepFormule_%d_%d"), {n, i});
        const QString formule = traducteur.Execute(this, c.Formule);
        if (formule.isEmpty()) {
            // A formula the page cannot compute as data entry does stays out
            // of the page, whose other scripts it would break or mislead.
            document->SignaleErreurElement(
                QStringLiteral("Le contrôle \"%1\" de la question %2 n'est pas écrit dans la page : %3")
                    .arg(c.Formule, QString::number(NoVulQuestion()), traducteur.Refus()),
                n);
            continue;
        }
        TDVS_ValVar& variables = traducteur.Variables();
        const TDVS_ValVar* const tables[] = {&variables, &traducteur.Testees()};
        if (variables.IndexOf(moi) < 0 && traducteur.Testees().IndexOf(moi) < 0)
            variables.Add(
                moi, GetJvsfonctionConvert(Format(QStringLiteral("getValeurObjetStr(\"%s\")"), {nom})), n);
        const QString garde = TestReponduJvs(variables);

        TStringList& jvs = page->Jvs;
        // Run at the blur of the field once every answer it reads is given,
        // and again before the page is posted (AvantEnvoi) whatever is
        // answered, unanswered values read as data entry reads them.
        jvs.Add(Format(QStringLiteral("function %s(AvantEnvoi){"), {fonction}));
        for (const TDVS_ValVar* table : tables)
            for (int v = 0; v < table->Count(); ++v) {
                jvs.Add(Format(QStringLiteral("var %s;"), {table->GetDeclaration(v)}));
                const TObjetDV* lu = document->GetObjetDV(table->GetValObject(v)->IdxLDV());
                if (lu && lu->NoPage() != NoPage() && !page->IsHiddenExists(lu->NameHTML()))
                    page->TSLHiddenName.Add(Format(
                        QStringLiteral("<input type=\"hidden\" name=\"%s\" value=\"\">"), {lu->NameHTML()}));
            }
        jvs.Add(Format(QStringLiteral(" if (!AvantEnvoi && !(%s)) return true;"), {garde}));
        jvs.Add(Format(QStringLiteral(" var leve=%s(%s);"),
                       {c.InverseTest ? QStringLiteral("!") : QString(), formule}));
        jvs.Add(QStringLiteral(" if (!leve) return true;"));
        jvs.Add(Format(QStringLiteral(" var ObjTest=document.MRLFLD.%s;"), {nom}));
        // Confirmed once for these answers: not asked again at the next
        // blur nor before posting, asked again when one of them changes.
        QStringList lues;
        for (const TDVS_ValVar* table : tables)
            for (int v = 0; v < table->Count(); ++v)
                lues.append((*table)[v]);
        jvs.Add(
            Format(QStringLiteral(" var Etat=String([%s]), "
                                  "Confirmes=window.CtrlFormulesConfirmes=window.CtrlFormulesConfirmes||{};"),
                   {lues.join(u',')}));
        jvs.Add(Format(QStringLiteral(" if (Confirmes.%s===Etat) return true;"), {fonction}));

        // Question references of the message show the answer given.
        QString message = EchappeChaineJvs(c.Message, true);
        static const QRegularExpression reference(QStringLiteral("\\[[Vv](\\d+)\\]"));
        QRegularExpressionMatchIterator it = reference.globalMatch(message);
        QString remplace;
        qsizetype depuis = 0;
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            const TObjetDV* q =
                document->GetObjetDV(document->IndexOfNoVulQuestionRef(m.captured(1).toInt(), this));
            remplace += message.mid(depuis, m.capturedStart() - depuis);
            if (q) {
                // The answer given, carried by the page when the question
                // stands on another one; the question's text when there is
                // none, rather than "null".
                remplace += Format(QStringLiteral("\"+FmReponseMessage(getValeurObjetStr(\"%s\"),\"%s\")+\""),
                                   {q->NameHTML(), EchappeChaineJvs(q->LibelleUneLigne(), true)});
                if (q->NoPage() != NoPage() && !page->IsHiddenExists(q->NameHTML()))
                    page->TSLHiddenName.Add(Format(
                        QStringLiteral("<input type=\"hidden\" name=\"%s\" value=\"\">"), {q->NameHTML()}));
            } else
                remplace += m.captured();
            depuis = m.capturedEnd();
        }
        message = remplace + message.mid(depuis);

        jvs.Add(Format(QStringLiteral(" if (!confirm(\"%s\")) {"), {message}));
        if (!ferme) {
            jvs.Add(QStringLiteral("  if (ObjTest) {"));
            jvs.Add(QStringLiteral("   if (!AvantEnvoi) ObjTest.value=\"\";"));
            jvs.Add(QStringLiteral("   ObjTest.IsConfirmed=false;"));
            jvs.Add(QStringLiteral("   if (IsNetscapeLike)"));
            jvs.Add(Format(QStringLiteral("    setTimeout(\"FocusObj(document.MRLFLD.%s)\",10)"), {nom}));
            jvs.Add(QStringLiteral("   else FocusObj(ObjTest);"));
            jvs.Add(QStringLiteral("  }"));
        }
        jvs.Add(QStringLiteral("  return false;"));
        jvs.Add(QStringLiteral(" }"));
        jvs.Add(Format(QStringLiteral(" Confirmes.%s=Etat;"), {fonction}));
        jvs.Add(QStringLiteral(" if (ObjTest) {"));
        jvs.Add(QStringLiteral("  ObjTest.IsConfirmed=true;"));
        jvs.Add(Format(QStringLiteral("  ObjTest.OldValue=Val%d;"), {n}));
        jvs.Add(QStringLiteral(" }"));
        jvs.Add(QStringLiteral(" return true;"));
        jvs.Add(QStringLiteral("}"));
        jvs.Add(Format(QStringLiteral("(window.CtrlFormules=window.CtrlFormules||[]).push([%d,%s]);"),
                       {page->NoPage, fonction}));
        if (!appels.isEmpty())
            appels += u';';
        appels += fonction + QStringLiteral("()");
    }
    return appels;
}
