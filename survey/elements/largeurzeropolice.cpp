/*
 * Measures the digit 0 through a replaceable function, falling back on Qt's screen metrics, or on
 * 0 without a GUI application, while none is set.
 */
#include "survey/elements/largeurzeropolice.h"

#include "platform/tfont.h"

#include <QFontMetricsF>
#include <QGuiApplication>

namespace {

double MesureEcran(const TFont& Police)
{
    // Fonts can only be measured once the GUI application exists.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return 0;
    return QFontMetricsF(Police.ToQFont()).horizontalAdvance(QLatin1Char('0'));
}

TMesureLargeurZero& MesureCourante()
{
    // Built at first use, so code running during static initialisation can already set it.
    static TMesureLargeurZero mesure;
    return mesure;
}

} // namespace

void SetMesureLargeurZero(TMesureLargeurZero Mesure)
{
    MesureCourante() = std::move(Mesure);
}

double LargeurZeroPolice(const TFont& Police)
{
    return MesureCourante() ? MesureCourante()(Police) : MesureEcran(Police);
}
