/*
 * Holds an account code and a custom script, and produces from them the analytics script of a
 * page. The account code takes precedence and is put into the loader template that Init sets; the
 * custom script serves when there is no code. Only those two texts are copied and stored, never
 * the template.
 */
#include "survey/model/tdvparamgoogleanalytics.h"

#include "base/streamio.h"
#include "base/textfunctions.h"
#include "platform/tstringlist.h"

// Must run before GetJvs is used with an account code: until then the template is empty and so is
// the script made from it.
void TDVParamGoogleAnalytics::Init()
{
    TObjectWithStream::Init();
    CustomCodeJS.clear();
    UACode.clear();
    DefaultCodeJS = QStringLiteral(
        "(function(i,s,o,g,r,a,m){i['GoogleAnalyticsObject']=r;i[r]=i[r]||function(){\r\n"
        "(i[r].q=i[r].q||[]).push(arguments)},i[r].l=1*new Date();a=s.createElement(o),\r\n"
        "m=s.getElementsByTagName(o)[0];a.async=1;a.src=g;m.parentNode.insertBefore(a,m)\r\n"
        "})(window,document,'script','https://www.google-analytics.com/analytics.js','ga');\r\n"
        "ga('create', '[UACODE]', 'auto');\r\n"
        "ga('send', 'pageview');");
}

void TDVParamGoogleAnalytics::Assign(const TDVParamGoogleAnalytics& source)
{
    CustomCodeJS = source.CustomCodeJS;
    UACode = source.UACode;
}

// The cast yields null for null or another kind of object, and nothing is then changed.
void TDVParamGoogleAnalytics::Assign(const TObjectWithStream* source)
{
    if (const auto* parametres = dynamic_cast<const TDVParamGoogleAnalytics*>(source))
        Assign(*parametres);
}

bool TDVParamGoogleAnalytics::IsEmpty() const
{
    return TrimCtl(UACode).isEmpty() && TrimCtl(CustomCodeJS).isEmpty();
}

QString TDVParamGoogleAnalytics::GetJvs() const
{
    if (IsEmpty())
        return {};
    // Emptiness, not blankness, chooses the loader: a code of blanks is
    // still a code once a custom script makes the set non-empty.
    if (!UACode.isEmpty())
        return RemplaceTout(DefaultCodeJS, QStringLiteral("[UACODE]"), UACode);
    return RemplaceTout(RemplaceTout(CustomCodeJS, QStringLiteral("<script>"), QString()),
                        QStringLiteral("</script>"), QString());
}

// An empty script adds no line to the list.
void TDVParamGoogleAnalytics::GetJvs(TStringList& ts) const
{
    const QString script = GetJvs();
    if (!script.isEmpty())
        ts.Add(script);
}

// The account code comes first, as in SaveStream. Each text is read only if data remains, so a
// stream that ends early leaves the later field unchanged.
void TDVParamGoogleAnalytics::LoadStream(TStream& block)
{
    if (!block.AtEnd())
        StreamReadUnicodeStr(block, UACode);
    if (!block.AtEnd())
        StreamReadUnicodeStr(block, CustomCodeJS);
}

void TDVParamGoogleAnalytics::SaveStream(TStream& block)
{
    StreamWriteUnicodeStr(block, UACode);
    StreamWriteUnicodeStr(block, CustomCodeJS);
}
