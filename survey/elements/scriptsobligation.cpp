#include "survey/elements/scriptsobligation.h"

#include "base/format.h"
#include "platform/tclassregistry.h"
#include "platform/tstringlist.h"
#include "survey/document/tldvnode.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tobjetdv.h"

void GenJvsTestCond(TStringList& Lines, TLDVNode* Document)
{
    if (!Document)
        return;
    Lines.Add(QStringLiteral("function TestCondJvs(LaPage, LaForm){"));
    Lines.Add(QStringLiteral(" var result=true"));
    int page = 1;
    int pageBloc = -1;
    QStringList appels;
    auto fermeBloc = [&] {
        if (appels.isEmpty())
            return;
        Lines.Add(QStringLiteral("  result=") + appels.join(QStringLiteral(" && ")) + u';');
        Lines.Add(QStringLiteral(" }"));
        appels.clear();
    };
    for (int i = 0; i < Document->Count(); ++i) {
        const TObjetDV* element = Document->GetObjetDV(i);
        if (!element)
            continue;
        if (InheritsFrom(element, QStringLiteral("TDVSautDePage"))) {
            ++page;
            continue;
        }
        if (!InheritsFrom(element, QStringLiteral("TDVConditionJava")))
            continue;
        if (page != pageBloc) {
            fermeBloc();
            Lines.Add(Format(QStringLiteral(" if (LaPage==%d) {"), {page}));
            pageBloc = page;
        }
        appels.append(Format(QStringLiteral("TestCondJvs_%d(LaPage,LaForm)"), {i}));
    }
    fermeBloc();
    Lines.Add(QStringLiteral(" return result"));
    Lines.Add(QStringLiteral("}"));
}

void GenJvsCheckResponses(TStringList& Lines, const TLDVPageHTML& Pages)
{
    static const char* const kCheckResponses[] = {
        "function checkResponses(LeArray, lescheck,lehidden, ObjTous, ObjAucun, ImageChecked, ImageDisabled){",
        " if (ImageChecked){",
        "  SelectRepQuali(LeArray, lescheck, lehidden, true, ImageChecked, ImageDisabled, ObjTous, ObjAucun);",
        "  return true;",
        " }",
        " if (checkmultiple(LeArray, lescheck,lehidden) && lescheck.checked){",
        "  var i;",
        "  if (ObjTous && lescheck==ObjTous){",
        "   for (i=0;i<LeArray.length;i++) LeArray[i].checked=(LeArray[i]!=ObjAucun);",
        "  }else if (ObjAucun && lescheck==ObjAucun){",
        "   for (i=0;i<LeArray.length;i++) LeArray[i].checked=(LeArray[i]==ObjAucun);",
        "  }else if (ObjAucun)",
        "   ObjAucun.checked=false;",
        " }",
        " return true;",
        "}",
        "function checkmultiple(LeArray, lescheck,lehidden){",
        " var Max=lehidden?parseInt(lehidden.value,10):0;",
        " if (isNaN(Max)) Max=0;",
    };
    for (const char* l : kCheckResponses)
        Lines.Add(QString::fromUtf8(l));
    if (Pages.UseAfficheScore())
        Lines.Add(QStringLiteral(" getScoreQuest(LeArray, lescheck);"));
    static const char* const kFin[] = {
        " var Nb=0;",
        " for (var i=0;i<LeArray.length;i++){",
        "  if (LeArray[i].checked) Nb++;",
        "  if (Max>0 && Nb>Max){",
        "   alert(CST_Mess_010+\" \"+Max+\" . \");",
        "   lescheck.checked=false;",
        "   return false;",
        "  }",
        " }",
        " return true;",
        "}",
    };
    for (const char* l : kFin)
        Lines.Add(QString::fromUtf8(l));
}
