#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

/** The vocabulary of synthesizer parameters: per ParamId its name, range,
    display type, editor section and host index, plus the two maps between
    ParamIds and the instrument's NRPN numbers.

    Filled once while the model is constructed (message thread), read without a
    lock from every thread afterwards. Every lookup past an array's end yields 0.
*/
class ParameterDescriptorTable
{
public:
    static constexpr int noHostParameter = 2000;
    static constexpr int numLayerAHostParameters = 310;
    static constexpr int noLayerBHostParameter = noHostParameter + numLayerAHostParameters;
    static constexpr int numParamIds = 1030;
    static constexpr int numHostParameterIds = 624;
    static constexpr int programNumberId = 1024;

    /** Appends every entry of the arrays (which must be empty), then builds the NRPN maps. */
    void buildParameterTables();
    /** Fills nrpnOfParam and paramOfNrpn: layer-A halves, then layer-B halves. */
    void buildNrpnMaps();

    juce::String getName (int paramId) const;
    int getMin (int paramId) const;
    int getMax (int paramId) const;
    int getDisplayType (int paramId) const;
    int getSection (int paramId) const;
    int getHostIndexOfParam (int paramId) const;
    int getParamOfHostIndex (int hostIndex) const;
    int getNrpnOfParam (int paramId) const;
    int getParamOfNrpn (int nrpn) const;

    // The arrays themselves, for tests and for code that walks them.
    const std::vector<int16_t>& getParamSection() const noexcept { return paramSection; }
    const juce::StringArray& getParamNames() const noexcept { return paramNames; }
    const std::vector<int16_t>& getParamMin() const noexcept { return paramMin; }
    const std::vector<int16_t>& getParamMax() const noexcept { return paramMax; }
    const std::vector<int16_t>& getParamDisplayType() const noexcept { return paramDisplayType; }
    const std::vector<int32_t>& getHostIndexOfParamArray() const noexcept { return hostIndexOfParam; }
    const std::vector<int32_t>& getParamOfHostIndexArray() const noexcept { return paramOfHostIndex; }
    const std::vector<int16_t>& getNrpnOfParamArray() const noexcept { return nrpnOfParam; }
    const std::vector<int16_t>& getParamOfNrpnArray() const noexcept { return paramOfNrpn; }

private:
    std::vector<int16_t> paramSection;
    juce::StringArray paramNames;
    std::vector<int16_t> paramMin;
    std::vector<int16_t> paramMax;
    std::vector<int16_t> paramDisplayType;
    std::vector<int32_t> hostIndexOfParam;
    std::vector<int32_t> paramOfHostIndex;
    std::vector<int16_t> nrpnOfParam;
    std::vector<int16_t> paramOfNrpn;
};
