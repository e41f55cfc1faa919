#include "survey/document/jvsliaisons.h"

#include "base/format.h"
#include "base/webtext.h"
#include "platform/tstringlist.h"
#include "survey/document/tlctrlquestrep.h"
#include "survey/document/tlistpageliaison.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/iquestionquali.h"
#include "survey/model/iquestionquanti.h"
#include "survey/model/operateurs.h"
#include "survey/model/tobjetdv.h"
#include "survey/model/tobjetdvbase.h"

#include <QList>

namespace {

// A link value compared as a number: the decimal comma read as a point; a
// value that is no number becomes NaN so that the test fails instead of
// turning into another expression.
QString ValeurNumeriqueLiaison(const QString& texte)
{
    QString t = texte.trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? FormatG(v) : QStringLiteral("NaN");
}

bool SourceReponseDansCritere(const TLiaisonQuestItem& Link, const QString& reponse)
{
    const TLCtrlQuestRep* criteres = Link.Critere();
    if (!criteres || criteres->Count() == 0)
        return false;
    return criteres->GetItem(0)->SrceReponses.IndexOf(reponse) >= 0;
}

bool DestinationCalque(const TLiaisonQuestItem& Link)
{
    return Link.ObjDVDest() && Link.ObjDVDest()->ClassName() == QLatin1String("TDVDebCalque");
}

} // namespace

QString GetJvsTestLiaison(const TObjetDV& Question, const TLiaisonQuestItem& Link)
{
    const IQuestionQuali* quali = dynamic_cast<const IQuestionQuali*>(&Question);
    const int q = Question.NoVulQuestion();
    const int r = Link.SrceRepInt;
    if (SourceReponseDansCritere(Link, quali ? QString::number(r) : Link.SrceRepTxt))
        return QStringLiteral("true");
    const QString op = GetOperateurJvs(static_cast<quint8>(Link.TypeOperation()));
    const bool calque = DestinationCalque(Link);
    if (!quali) {
        const QString z = calque ? Format(QStringLiteral("&& (lescheck==LaForm.Q%d)"), {q}) : QString();
        if (dynamic_cast<const IQuestionQuanti*>(&Question) || Question.ClassName() == QLatin1String("TDVQuanti") ||
            Question.ClassName() == QLatin1String("TDVCalcul"))
            return Format(QStringLiteral("(LaForm.Q%d) %s && (parseFloat(getValeurFlottant(LaForm.Q%d))%s%s)"),
                          {q, z, q, op, ValeurNumeriqueLiaison(Link.SrceRepTxt)});
        return Format(QStringLiteral("(LaForm.Q%d) %s && (LaForm.Q%d.value%s'%s')"),
                      {q, z, q, op, EchappeChaineJvs(Link.SrceRepTxt, false)});
    }
    // Choice questions in their plain presentations: check boxes for
    // several answers, radio buttons for one.
    if (quali->RepQuali() != TTypeRepQuali::tqUneSeule) {
        const QString z = calque ? Format(QStringLiteral("&& (lescheck==LaForm.Q%dR%d)"), {q, r}) : QString();
        return Format(QStringLiteral("(LaForm.Q%dR%d) %s && (LaForm.Q%dR%d.checked)"), {q, r, z, q, r});
    }
    const int b = r - 1;
    const QString z = calque ? Format(QStringLiteral("&& (lescheck==LaForm.Q%dR1[%d])"), {q, b}) : QString();
    return Format(QStringLiteral("(LaForm.Q%dR1) %s && (LaForm.Q%dR1[%d].checked)"), {q, z, q, b});
}

namespace {

struct TDestinationLiaison
{
    int Index = -1;
    TObjetDV* Element = nullptr;
    QList<const TLiaisonQuestItem*> Liens;
};

int IndexDestinationLiaison(IDocumentDV& Document, TLiaisonQuestItem& Link, const TObjetDV* Source)
{
    if (Link.ObjDVDest())
        return Link.ObjDVDest()->AbsoluteIndex();
    if (!Link.IsQuestDest())
        return Link.IndexDest();
    return Document.IndexOfNoVulQuestionRef(Link.IndexDest(), Source);
}

QString JoindreConditionsLiaison(const QStringList& parts, const QString& sep)
{
    return parts.join(sep);
}

void LignesActiverLiaison(TStringList& L, TObjetDV& D, int n, int h)
{
    L.Add(Format(QStringLiteral("if (LaForm.Q%d) {"), {n}));
    L.Add(Format(QStringLiteral("   LaForm.Q%d.disabled = false"), {n}));
    L.Add(Format(QStringLiteral("   SetTabQDisabled(LaForm.Q%d,false);"), {n}));
    L.Add(Format(QStringLiteral("   if (LaForm.Q%d.style)"), {n}));
    L.Add(Format(QStringLiteral("      LaForm.Q%d.style.backgroundColor=\"\""), {n}));
    D.GetTextJvsExtarVerifQn(L, false);
    L.Add(Format(QStringLiteral("   if  ((document.all)&&(document.all.idx%d)) document.all.idx%d.style.color =\"\""),
                 {h, h}));
    L.Add(QStringLiteral("   }"));
}

void LignesViderLiaison(TStringList& L, const TObjetDV& D, int n)
{
    if (!dynamic_cast<const TObjetDVBase*>(&D))
        return;
    L.Add(Format(QStringLiteral("if (LaForm.Q%d) {"), {n}));
    L.Add(Format(QStringLiteral("   LaForm.Q%d.value = \"\""), {n}));
    L.Add(QStringLiteral("   }"));
}

void LignesDesactiverLiaison(TStringList& L, TObjetDV& D, int n, int h)
{
    L.Add(Format(QStringLiteral("if (LaForm.Q%d) {"), {n}));
    L.Add(Format(QStringLiteral("   LaForm.Q%d.value = \"\""), {n}));
    L.Add(Format(QStringLiteral("   LaForm.Q%d.disabled = true"), {n}));
    L.Add(Format(QStringLiteral("   SetTabQDisabled(LaForm.Q%d,true);"), {n}));
    L.Add(Format(QStringLiteral("   if (LaForm.Q%d.style)"), {n}));
    L.Add(Format(QStringLiteral("      LaForm.Q%d.style.backgroundColor =\"#CCCCCC\""), {n}));
    D.GetTextJvsExtarVerifQn(L, true);
    L.Add(QStringLiteral("   }"));
    L.Add(Format(
        QStringLiteral("   if  ((document.all)&&(document.all.idx%d)) document.all.idx%d.style.color =\"#CCCCCC\""),
        {h, h}));
}

} // namespace

void GenereJvsLiaisons(TStringList& Lines, IDocumentDV& Document, const TLLiaisSrceDest& SrceDest)
{
    if (SrceDest.Count() == 0)
        return;
    Lines.Add(QString());
    if (SrceDest.IndexSrce == -1)
        return;
    TObjetDV* S = Document.GetObjetDV(SrceDest.IndexSrce);
    if (!S)
        return;
    const int N = S->NoVulQuestion();
    const int s = SrceDest.IndexSrce;
    const IQuestionQuali* quali = dynamic_cast<const IQuestionQuali*>(S);
    const bool blocHidden = quali && quali->RepQuali() != TTypeRepQuali::tqUneSeule;
    if (blocHidden) {
        Lines.Add(Format(QStringLiteral("function verif_Q%d_%d(LaForm, LeArray, lescheck, lehidden) {"), {N, s}));
        Lines.Add(QStringLiteral("  var result=true"));
        Lines.Add(QStringLiteral("  if (lehidden) {"));
        Lines.Add(QStringLiteral("  if (!(checkmultiple(LeArray, lescheck,lehidden))) { return false; }"));
    } else {
        Lines.Add(Format(QStringLiteral("function verif_Q%d_%d(LaForm,lescheck) {"), {N, s}));
        Lines.Add(QStringLiteral(" var result = true"));
    }

    QList<TDestinationLiaison> destinations;
    for (int i = 0; i < SrceDest.Count(); ++i) {
        TLiaisonQuestItem* lien = SrceDest.Items(i)->FItem;
        if (!lien || lien->Liaison() == TTypeLiaison::tlObligatoire)
            continue;
        const int h = IndexDestinationLiaison(Document, *lien, S);
        TObjetDV* D = h >= 0 ? Document.GetObjetDV(h) : nullptr;
        if (!D)
            continue;
        auto it = std::find_if(destinations.begin(), destinations.end(),
                               [h](const TDestinationLiaison& d) { return d.Index == h; });
        if (it == destinations.end()) {
            destinations.append({h, D, {}});
            it = destinations.end() - 1;
        }
        it->Liens.append(lien);
    }

    for (const TDestinationLiaison& d : destinations) {
        QStringList a, b, cacher, montrer;
        for (const TLiaisonQuestItem* lien : d.Liens) {
            const QString c = u'(' + GetJvsTestLiaison(*S, *lien) + u')';
            const QString nonC = QStringLiteral("(!") + c + u')';
            switch (lien->Liaison()) {
            case TTypeLiaison::tlNone:
            case TTypeLiaison::tlAutoriser: a << c; break;
            case TTypeLiaison::tlMontrer: a << c; cacher << nonC; montrer << c; break;
            case TTypeLiaison::tlNoReponse: b << nonC; break;
            case TTypeLiaison::tlCacher: b << nonC; cacher << c; montrer << nonC; break;
            default: break;
            }
        }
        const QString A = JoindreConditionsLiaison(a, QStringLiteral(" || "));
        const QString B = JoindreConditionsLiaison(b, QStringLiteral(" && "));
        const QString T = !A.isEmpty() && !B.isEmpty() ? Format(QStringLiteral("(%s) || (%s)"), {A, B})
                                                       : (A.isEmpty() ? B : A);
        const int n = d.Element->NoVulQuestion();
        const int h = d.Index;
        const QString recherche = Format(QStringLiteral("ObjId = document.getElementById('IdxZone%d');"), {h});
        Lines.Add(Format(QStringLiteral("if (%s)"), {T}));
        Lines.Add(QStringLiteral("  {"));
        if (!montrer.isEmpty()) {
            Lines.Add(Format(QStringLiteral("    if (%s)"), {montrer.join(QStringLiteral(" || "))}));
            Lines.Add(QStringLiteral("    {"));
            Lines.Add(recherche);
            Lines.Add(QStringLiteral("     if (ObjId) {"));
            Lines.Add(QStringLiteral("       ObjId.style.display=\"\""));
            Lines.Add(QStringLiteral("     }"));
            Lines.Add(QStringLiteral("    }"));
        } else
            LignesActiverLiaison(Lines, *d.Element, n, h);
        Lines.Add(QStringLiteral("  }"));
        Lines.Add(QStringLiteral("  else"));
        Lines.Add(QStringLiteral("  {"));
        if (!cacher.isEmpty()) {
            Lines.Add(Format(QStringLiteral("    if (%s)"), {cacher.join(QStringLiteral(" || "))}));
            Lines.Add(QStringLiteral("    {"));
            Lines.Add(recherche);
            Lines.Add(QStringLiteral("    if (ObjId) {"));
            LignesViderLiaison(Lines, *d.Element, n);
            Lines.Add(QStringLiteral("       ObjId.style.display='none'"));
            Lines.Add(QStringLiteral("     }"));
            Lines.Add(QStringLiteral("    }"));
        } else
            LignesDesactiverLiaison(Lines, *d.Element, n, h);
        Lines.Add(QStringLiteral("  }"));
    }
    if (blocHidden)
        Lines.Add(QStringLiteral("  }"));
    Lines.Add(QStringLiteral(" return result"));
    Lines.Add(QStringLiteral(" }"));
}
