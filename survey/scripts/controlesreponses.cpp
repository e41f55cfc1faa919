#include "survey/scripts/controlesreponses.h"

#include "base/format.h"
#include "base/tlistint.h"
#include "platform/tstringlist.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tlstcontrolrep.h"
#include "survey/model/tobjetdv.h"

void GenJvsVerifCtrlRep(TLDVNode& Document, TStringList& Script)
{
    Script.Add(QStringLiteral("function verif_CtrlRep(LaPage){"));
    Script.Add(QStringLiteral("  var result=true"));
    const TLstControlRep& listes = Document.LstControl();
    int pageBloc = -1;
    QStringList appels;
    auto ferme = [&] {
        if (appels.isEmpty())
            return;
        Script.Add(QStringLiteral("    result = (") + appels.join(QStringLiteral(") && (")) + u')');
        Script.Add(QStringLiteral("    }"));
        appels.clear();
    };
    for (int i = 0; i < listes.Count(); ++i) {
        const TControleRepItem* liste = listes.Items(i);
        if (liste->ListObjetDV().Count() == 0)
            continue;
        const TObjetDV* premier = Document.GetObjetDV(liste->ListObjetDV().GetEntier(0));
        const int page = premier ? premier->NoPage() : 0;
        if (page != pageBloc) {
            ferme();
            Script.Add(Format(QStringLiteral("  if (LaPage==%d) {"), {page}));
            pageBloc = page;
        }
        appels.append(Format(QStringLiteral("verif_LstCtrlRep(LstCtrlRep%d)"), {i + 1}));
    }
    ferme();
    Script.Add(QStringLiteral("  return result"));
    Script.Add(QStringLiteral("}"));
}

// Only what a page without sliders, cursors, planners, drag ordering or the
// edit grid needs: the hint box follows the mouse.
void GenJvsSourisEtBulles(TStringList& Script, TLDVNode& /*Document*/, TLDVPageHTML& /*Pages*/)
{
    Script.Add(QStringLiteral("function get_mouse_marl(e){"));
    Script.Add(QStringLiteral(" var ev=e||window.event;"));
    Script.Add(QStringLiteral(" if (!ev) return;"));
    Script.Add(QStringLiteral(" var p=mouseCoords(ev);"));
    Script.Add(QStringLiteral(" var Hint=document.getElementById(\"IdPopupHint\");"));
    Script.Add(QStringLiteral(" if (!Hint) return;"));
    Script.Add(QStringLiteral(" Hint.style.left=p.x+\"px\";"));
    Script.Add(QStringLiteral(" Hint.style.top=(p.y+20)+\"px\";"));
    Script.Add(QStringLiteral("}"));
    Script.Add(QStringLiteral("function init_calque(){"));
    Script.Add(QStringLiteral(" document.onmousemove=get_mouse_marl;"));
    Script.Add(QStringLiteral("}"));
}
