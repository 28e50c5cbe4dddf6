#pragma once

/// The geometry library's sky model, set up for one sun and one atmosphere.
struct ArHosekSkyModelState;

extern "C" {

/// The elevation is in radians and the temperature in kelvin. An intensity of 1 is that of the sun on Earth, and the
/// turbidity lies between 1 and 10. Expensive; answers null on failure. [main thread]
ArHosekSkyModelState* arhosekskymodelstate_alienworld_alloc_init(double solarElevation, double solarIntensity,
                                                                 double solarTemperature, double turbidity,
                                                                 double groundAlbedo);
void arhosekskymodelstate_free(ArHosekSkyModelState*);

/// In W/(m² sr nm), for a view `theta` radians from the zenith and `gamma` from the sun, at a wavelength in nm. 0
/// outside 320 to 720 nm. [any thread]
double arhosekskymodel_radiance(ArHosekSkyModelState*, double theta, double gamma, double wavelength);
/// The same, and apart from it the radiance of the solar disc. [any thread]
void arhosekskymodel_solar_radiance_sunsky(ArHosekSkyModelState*, double theta, double gamma, double wavelength,
                                           double* sun, double* sky);
}
