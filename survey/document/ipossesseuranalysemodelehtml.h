#pragma once
// What a progress bar asks the options that own it: the template analysis
// of the document they belong to (none when they belong to no document).
class TDVAnalyseModeleHTML;

class IPossesseurAnalyseModeleHTML
{
public:
    virtual ~IPossesseurAnalyseModeleHTML() = default;
    virtual TDVAnalyseModeleHTML* GetAnalyseModeleHTML() const = 0;

protected:
    IPossesseurAnalyseModeleHTML() = default;
    IPossesseurAnalyseModeleHTML(const IPossesseurAnalyseModeleHTML&) = default;
    IPossesseurAnalyseModeleHTML& operator=(const IPossesseurAnalyseModeleHTML&) = default;
};
