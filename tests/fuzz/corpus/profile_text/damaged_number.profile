{
	"EnergyCount": 50,
	"TimePool": 1e5,
	"GemsCount": 3
}