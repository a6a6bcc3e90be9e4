caelum_sky_system Exp1-Bridge.os
{
	julian_day 2458980.041666
	time_scale 1
	longitude 0
	latitude 45

	point_starfield {
		magnitude_scale 12.51189
		mag0_pixel_size 16
		min_pixel_size 4
		max_pixel_size 6
	}

	manage_ambient_light true
	minimum_ambient_light 0.05 0.05 0.1

	ground_fog_density_multiplier 0.015
	scene_fog_density_multiplier 0.015

	sun {
		ambient_multiplier 0.804 0.896 0.980
		diffuse_multiplier 1.600 1.518 1.360
		specular_multiplier 0.810 0.782 0.729

		auto_disable_threshold 0.05
		auto_disable true
	}

	moon {
		ambient_multiplier 0.2 0.2 0.2
		diffuse_multiplier 1 1 0.9
		specular_multiplier 1 1 1

		auto_disable_threshold 0.05
		auto_disable true
	}

	sky_dome {
		haze_enabled yes
		sky_gradients_image EarthClearSky2.png
		atmosphere_depth_image AtmosphereDepth.png
	}

	cloud_system
	{
		cloud_layer low
		{
			height 500
			coverage 0.2
		}
	}
	precipitation
	{
		intensity 0.5
		texture precipitation_drizzle.png
		wind_speed 0.2 0 0.2
		camera_speed_scale 0.01 0.01 0.01
	}
}
